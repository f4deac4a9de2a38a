// Test support: the top-level keys of a save written by the world state, read back in the order they
// stand in the file, with the texts the parser reported.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/persistent/persistent.h"
#include "korvathlib/savegamehelper.h"
#include "qvn_core/bytebuffer.h"
#include "tests/support/logcapture.h"

// Keeps every top-level key and skips its value.
class CTopLevelKeys : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        m_Keys.emplace_back(GetKeywordText(key));
        return parser.SkipValue();
    }

    std::vector<std::string> m_Keys;
};

// Sets the save prefix and the checksum trailer for the test's saves, and puts the prefix back.
class CSavePrefixScope
{
public:
    CSavePrefixScope() : m_Previous(GetSaveFilePrefix())
    {
        SetSaveFilePrefix("VLM");
        InitSaveGameHelper();
    }
    CSavePrefixScope(const CSavePrefixScope&) = delete;
    CSavePrefixScope& operator=(const CSavePrefixScope&) = delete;
    ~CSavePrefixScope() { SetSaveFilePrefix(m_Previous); }

private:
    CString m_Previous;
};

// The object saved through WriteSaveGame into a memory file of the name, as text or binary.
inline std::string WriteSaveToMemory(const CPersistent& object, const CString& name, bool binary)
{
    CMemoryFile file(new CByteBuffer, true, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
    file.SetName(name);
    if (!WriteSaveGame(file, object, nullptr, 0))
        return {};
    return std::string(reinterpret_cast<const char*>(file.GetContent()), size_t(file.GetContentSize()));
}

// The top-level keys of the save's bytes; `errors` receives the lines the reader logged as errors.
inline std::vector<std::string> ReadTopLevelKeys(const std::string& bytes, bool binary,
                                                 std::vector<std::string>* errors = nullptr)
{
    CMemoryFile file(new CByteBuffer, false, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
    file.GetBuffer()->Append(bytes.data(), int32_t(bytes.size()));
    file.SetName("read.vlm");
    CTopLevelKeys keys;
    CLogCapture log;
    ReadSaveGame(file, keys);
    if (errors != nullptr) {
        for (const auto& line : log.Lines()) {
            if (line.text.find("Unexpected") != std::string::npos || line.text.find("Malformed") != std::string::npos)
                errors->push_back(line.text);
        }
    }
    return keys.m_Keys;
}
