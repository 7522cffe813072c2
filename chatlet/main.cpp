// chatlet: console client of the PunkBuster UCON stream.
#include "ChatletConsole.h"
#include "ChatletOptions.h"

int main(int argc, char** argv) {
    chatlet::SetupProcess();
    const int code = chatlet::RunChatlet(argc, argv);
    chatlet::CloseAll();
    chatlet::RestoreTerminal();
    return code;
}
