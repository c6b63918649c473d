/*
 * Passes the command line to runProgram and returns its result as the exit status.
 */
#include "app/Program.hpp"

int main(int argc, char** argv) {
    return app::runProgram(argc, argv);
}
