/*
 * Process entry point: hands the arguments to runMain and returns its result.
 */
#include "start/entry.h"

int main(int argc, char** argv) { return bj::runMain(argc, argv); }
