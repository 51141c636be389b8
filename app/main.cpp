/*
 * Runs the program without extra installs and returns its exit code.
 */
#include "app/program.hpp"

int main(int argc, char** argv) { return app::RunProgram(argc, argv, {}); }
