#pragma once
// The hourglass pointer while a piece of work runs. Code without windows
// marks its work with a Scope; the program's window side says once how the
// pointer is shown (SetShow). Without that, as in tools and tests without a
// screen, a Scope shows nothing.
namespace BusyPointer {

// Called with true when the first Scope opens and false when the last one
// closes.
using Show = void (*)(bool busy);
void SetShow(Show show);

class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

} // namespace BusyPointer
