// The `holdout` program: runs a scene headless with a fixed frame time.
#pragma once

namespace holdout {
int runMain(int argc, char** argv);
}
