// Opening a file in the user's text editor, started directly so that no shell ever reads the path or the
// editor settings.
#pragma once

#include <string>
#include <vector>

// The argument vector that opens the file. Without an editor: xdg-open and the file alone, so that the
// desktop's default program opens it. With one: the editor (one program path, never split), then the file. The
// postfix follows as a command line would read it after the file: its text up to the first blank belongs
// to the file's argument (a postfix ":12" makes "file:12"), then every blank-separated word is one argument;
// double quotes group blanks into a word and are dropped. No other character has a meaning.
std::vector<std::string> BuildTextEditorArguments(const std::string& editor, const std::string& file,
                                                  const std::string& postfix);

// Starts the vector of BuildTextEditorArguments without waiting; true when the program could be started.
bool OpenFileInTextEditor(const std::string& editor, const std::string& file, const std::string& postfix);
