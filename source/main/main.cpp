// The game executable: the program entry, with anything it did not catch reported instead of a crash.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "qvn_core/exception.h"
#include "source/main/programmain.h"

int main(int argc, char** argv)
{
    try {
        return ProgramMain(argc, argv);
    } catch (const CException& exception) {
        std::fprintf(stderr, "Start-up failed: %s\n", exception.GetDescription().c_str());
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "Start-up failed: %s\n", exception.what());
    }
    return EXIT_FAILURE;
}
