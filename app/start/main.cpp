/*
 * Passes the command line and engine::startEmptyApp to engine::runApp, returning its result.
 */
#include "engine/app.h"

int main(int argc, char** argv) { return engine::runApp(argc, argv, engine::startEmptyApp); }
