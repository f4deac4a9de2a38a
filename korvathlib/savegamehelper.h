// The save-file container: detects whether a script file is text or binary behind its magic prefix,
// reads and writes persistent objects in that form sealed with a digest trailer, and packs a save into
// a zip archive of the game member and its "meta" header member.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CFile;
class CLexer;
class CParser;
class CPersistent;

// The form of a file, from its first bytes. The letters "bin" and "txt" read as little-endian numbers
// name the forms without a byte-order mark.
enum EFileFormat : int32_t
{
    FILE_FORMAT_UNKNOWN = -1,
    // A UTF-8 byte-order mark whose next bytes are not the prefix.
    FILE_FORMAT_BOM_ONLY = 17,
    FILE_FORMAT_BINARY = 0x6E6962,
    FILE_FORMAT_TEXT = 0x747874,
    FILE_FORMAT_BOM_BINARY = 33,
    FILE_FORMAT_BOM_TEXT = 49,
};

// The prefix written before the kind letters ("VLM" in the game); empty or at least 3 characters.
void SetSaveFilePrefix(const CString& prefix);
const CString& GetSaveFilePrefix();
// Makes the keyword `checksum` the trailer's key; until then nothing is sealed and no trailer is read.
void InitSaveGameHelper();
// The work buffer compressed saves borrow (52,428,800 bytes), allocated once.
void AllocateSaveGameWorkBuffer();

// Reads the magic from the start of the file; the file is left after the bytes read.
int32_t DetectFileFormat(CFile& file);
// Where the object's members begin for the format.
int32_t GetBodyStart(int32_t format);
// A lexer of the form (not owning the file), reopening the file in the mode the form needs; null when
// that fails. A missing magic is logged and lexed in the file's current mode.
CLexer* CreateLexerForFormat(CFile& file, int32_t format);
// The lexer for the file's form, with the file at the body start; null when none could be made.
CLexer* OpenSaveLexer(CFile& file);

// Reads the object from the body; the checksum statement, when the file carries one, is skipped. True
// when the body was read, even with errors in it (they are logged).
bool ReadSaveGame(CFile& file, CPersistent& object);
// The statement loop of a body that carries a checksum.
void ReadSaveBody(CParser& parser, CPersistent& object);
// The digits of the trailer, or an empty string.
CString ReadStoredChecksum(CFile& file, int32_t format);
CString GetStoredChecksum(CFile& file);
// MD5 of the decimal running-sum checksum of the file (without the trailer's quoted value when
// excluding), the decimal byte count, and the extra bytes: 32 lower-case hexadecimal digits.
CString CalculateFileChecksum(CFile& file, bool excludeStoredValue, const void* extra, int32_t extraLength);
// The digest that the file's trailer must hold for the extra bytes.
CString GetFileChecksum(CFile& file, const void* extra, int32_t extraLength);

// Writes prefix, kind letters, the object's members and the checksum trailer. The file must be a memory
// file or another file that can be reopened; the result is the file's IsGood after writing.
bool WriteSaveGame(CFile& file, const CPersistent& object, const void* extra, int32_t extraLength);
// The save as a zip archive of two members deflated at level 3: the game member named after the file
// (the text after its last '/') and "meta", each written by WriteSaveGame; the object writes only its
// header when its writer's stream is named "meta". Without a work buffer the archive allocates its own.
bool WriteZippedSaveGame(CFile& destination, uint8_t* workBuffer, int32_t workBufferSize, const CPersistent& object,
                         const void* extra, int32_t extraLength);
// WriteZippedSaveGame with the shared work buffer when no other save holds it.
bool WriteCompressedSaveGame(CFile& destination, const CPersistent& object, const void* extra, int32_t extraLength);
