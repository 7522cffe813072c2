// A stand-in for a program that starts another: writes its working folder
// and every argument after the first, each ended by a NUL, to the file
// the first argument names. Used as the Windows-program launcher in tests.
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string out;
    char cwd[4096];
    out += getcwd(cwd, sizeof cwd) ? cwd : "";
    out += '\0';
    for (int i = 2; i < argc; ++i) {
        out += argv[i];
        out += '\0';
    }
    const std::string temp = std::string(argv[1]) + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return 1;
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
    // Whole or not at all for the test that waits for it.
    return std::rename(temp.c_str(), argv[1]) == 0 ? 0 : 1;
}
