// ReadScriptFolder: hands a parser over each script file of a content folder to a reader.
#pragma once

#include <cstdint>
#include <functional>

class CParser;
class CString;

// Every ".txt" file of the folder (mod files as ListDirectoryFiles orders them), each through a text parser
// whose session name is "UNNAMED_SESSION". A file that cannot be read is logged as an error and skipped;
// errors the reader leaves in the parser are logged with the file's name.
void ReadScriptFolder(int32_t folder, const std::function<void(CParser& parser)>& reader);

// The one file through a text parser named "UNNAMED_SESSION"; false, after a log line, when it cannot be
// read. Errors the reader leaves in the parser are logged with the file's name.
bool ReadScriptFile(const CString& path, const std::function<void(CParser& parser)>& reader);

// Every top-level statement "key = { ... }" to the end of the input: the key is handed on and the block
// skipped. A statement of another form is reported "Malformed" and dropped.
void ReadEntryKeys(CParser& parser, const std::function<void(const CString& key)>& onEntry);

// Every top-level statement "key = { ... }" to the end of the input, handed to the reader with its block
// still to be read. A statement of another form is reported "Malformed" and a stray closing brace
// "Unexpected"; both are dropped.
void ReadTopLevelBlocks(CParser& parser, const std::function<void(CParser& parser)>& onBlock);

// The key of the statement just read as a token id, a new word getting one. False, with the error recorded
// and the value skipped, when the registry has no room for another word.
bool ReadKeyTokenId(CParser& parser, int32_t& id);
