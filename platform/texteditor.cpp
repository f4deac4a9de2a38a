// Opening files in a text editor: the argument vector built from the settings, and the start.
#include "platform/texteditor.h"

#include "platform/spawnprogram.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string> BuildTextEditorArguments(const std::string& editor, const std::string& file,
                                                  const std::string& postfix)
{
    // xdg-open takes the file alone: the postfix is written for the user's own editor.
    if (editor.empty())
        return {"xdg-open", file};
    std::vector<std::string> arguments{editor};
    // The file is the word being built when the postfix starts: what the postfix holds before its first
    // blank joins it.
    std::string word = file;
    bool inWord = true;
    bool quoted = false;
    for (const char c : postfix) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (IsBlank(c) && !quoted) {
            if (inWord)
                arguments.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        arguments.push_back(word);
    return arguments;
}

bool OpenFileInTextEditor(const std::string& editor, const std::string& file, const std::string& postfix)
{
    return SpawnDetached(BuildTextEditorArguments(editor, file, postfix));
}
