// Test support: where the sample world is, and its localisation tables as one text.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/localisationtables.h"
#include "tests/support/testdata.h"

// The content folder of the repository.
inline std::string SampleWorldPath()
{
    return (RepositoryFolder() / "content").string();
}
