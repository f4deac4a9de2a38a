// CPersistent: the base of every object read from and written to the script format, member by member.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/keywords.h"

class CParser;
class CScriptWriter;

class CPersistent
{
public:
    // The keyword `none`.
    static constexpr int32_t DefaultKeyword = KW_none;

    CPersistent() = default;
    virtual ~CPersistent();

    // An opening brace, WriteMembers, a closing brace. The caller writes the key first, or sets the
    // writer's depth to -1 for a top-level object written without braces.
    virtual bool Write(CScriptWriter& writer) const;
    // Each member as key = value.
    virtual void WriteMembers(CScriptWriter& writer) const;
    // Reads statements up to the closing brace (consumed) or the end of input, each through
    // ReadMember. Errors are logged and cleared after the statement that made them; then the object
    // does not run AfterRead (unless RunsAfterReadOnErrors) and the result is that of the read that ended
    // the object. Otherwise the result is AfterRead's.
    virtual int32_t Read(CParser& parser);
    // One member by its key's token id; the base reports the key "Unexpected" and skips its value.
    // The result is not used by Read.
    virtual int32_t ReadMember(CParser& parser, int32_t key);
    // Runs after the closing brace when reading the object produced no error; the base returns 1.
    virtual int32_t AfterRead();
    // An object whose after-read work repairs links that the rest of the program relies on answers true:
    // its AfterRead then runs once after the read even when a statement reported an error.
    virtual bool RunsAfterReadOnErrors() const { return false; }

    int32_t GetKeyword() const { return m_Keyword; }
    void SetKeyword(int32_t keyword) { m_Keyword = keyword; }

private:
    int32_t m_Keyword = DefaultKeyword;
};
