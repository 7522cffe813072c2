#include "TestMain.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, TestMain::Entry>& entries() {
    static std::map<std::string, TestMain::Entry> added;
    return added;
}

} // namespace

int TestMain::Add(const char* name, Entry entry) {
    entries()[name] = entry;
    return 0;
}

int main(int argc, char** argv) {
    const auto found = argc > 1 ? entries().find(argv[1]) : entries().end();
    if (found == entries().end()) {
        std::fprintf(stderr, "Usage: %s TEST [Qt Test arguments]\nThe tests of this program:\n", argv[0]);
        for (const auto& [name, entry] : entries())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The test runs as its own program would: under its own name (which
    // names its temporary folders and settings), with the arguments after it.
    std::vector<char*> args(argv + 1, argv + argc);
    args.push_back(nullptr);
    return found->second(argc - 1, args.data());
}
