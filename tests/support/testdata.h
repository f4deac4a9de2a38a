// Test support: the folders of the repository's fixtures and sample world, found from the test
// binary's own place. No absolute path is compiled into the tests, so their build does not depend on
// where the clone is.
#pragma once

#include <filesystem>

// tests/data; KORVATH_TEST_DATA_FROM_BINARY is the path to it from the test binary's folder.
inline std::filesystem::path TestDataFolder()
{
    return (std::filesystem::canonical("/proc/self/exe").parent_path() / KORVATH_TEST_DATA_FROM_BINARY)
        .lexically_normal();
}

// The repository's root, which holds the sample world in content/.
inline std::filesystem::path RepositoryFolder()
{
    return TestDataFolder().parent_path().parent_path();
}
