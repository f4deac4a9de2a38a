// The documents folder from the environment and the XDG user-dirs file.
#include "platform/documentsfolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
            home = entry->pw_dir;
    }
    return home;
}

// One value in the file's shell form: "$HOME/sub" or "/absolute" in double quotes, with backslash escapes.
bool ParseValue(std::string_view value, const std::string& home, std::string& result)
{
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return false;
    value = value.substr(1, value.size() - 2);
    std::string path;
    if (value.substr(0, 5) == "$HOME") {
        path = home;
        value.remove_prefix(5);
    } else if (value.empty() || value.front() != '/') {
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        else if (value[i] == '"')
            return false;
        path += value[i];
    }
    result = path;
    return true;
}
}  // namespace

std::string ParseUserDirsFile(std::string_view text, std::string_view key, const std::string& home)
{
    const std::string name = "XDG_" + std::string(key) + "_DIR=";
    std::string result;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.substr(0, name.size()) != name)
            continue;
        std::string value;
        if (ParseValue(line.substr(name.size()), home, value))
            result = value;
    }
    return result;
}

std::string GetDocumentsFolder()
{
    if (std::string folder = Environment("XDG_DOCUMENTS_DIR"); !folder.empty())
        return folder;
    const std::string home = HomeFolder();
    if (home.empty())
        return std::string();
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    std::ifstream file(config + "/user-dirs.dirs", std::ios::binary);
    if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        if (std::string folder = ParseUserDirsFile(text.str(), "DOCUMENTS", home); !folder.empty())
            return folder;
    }
    return home + "/Documents";
}
