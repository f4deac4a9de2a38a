// ReadScriptFolder: hands a parser over each script file of a content folder to a reader.
#pragma once

#include <cstdint>
#include <functional>

class CParser;

// Every ".txt" file of the folder (mod files as ListDirectoryFiles orders them), each through a text parser
// whose session name is "UNNAMED_SESSION". A file that cannot be read is logged as an error and skipped;
// errors the reader leaves in the parser are logged with the file's name.
void ReadScriptFolder(int32_t folder, const std::function<void(CParser& parser)>& reader);

// The key of the statement just read as a token id, a new word getting one. False, with the error recorded
// and the value skipped, when the registry has no room for another word.
bool ReadKeyTokenId(CParser& parser, int32_t& id);
