// CSaveConversionMappings: reading common/save_conversion and the look-ups of the save readers.
#include "source/savegameinterfaces/saveconversionmappings.h"

#include <functional>
#include <utility>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/persistent/persistent.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/society_object/societydatabase.h"
#include "source/society_object/societytype.h"

namespace {

// A block of "old_key = new_key" pairs, each handed on with the old key's keyword id. A pair whose value
// is a block, or a statement without '=', is reported "Malformed" and skipped.
class CMappingBlock : public CPersistent
{
public:
    using PairReader = std::function<void(int32_t oldKeyword, const CString& newKey)>;

    explicit CMappingBlock(PairReader onPair) : m_OnPair(std::move(onPair)) {}

    int32_t ReadMember(CParser& parser, int32_t) override
    {
        if (parser.GetOperator().GetKind() != TOKEN_EQUALS || parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        // The registry gives every old key an id, a word never seen before a new one; when it has no room
        // left it throws, and the block's reader records that as an error of this pair.
        const int32_t oldKeyword = int32_t(GetOrAddTokenId(parser.GetTokenText()));
        CString newKey;
        parser.ReadString(newKey);
        m_OnPair(oldKeyword, newKey);
        return 1;
    }

private:
    PairReader m_OnPair;
};

}  // namespace

CSaveConversionMappings& CSaveConversionMappings::AccessInstance()
{
    static CSaveConversionMappings mappings;
    return mappings;
}

void CSaveConversionMappings::Load()
{
    Clear();
    ReadScriptFolder(FOLDER_COMMON_SAVE_CONVERSION, [this](CParser& parser) { ReadFile(parser); });
}

void CSaveConversionMappings::ReadFile(CParser& parser)
{
    CLexer& lexer = parser.GetLexer();
    while (lexer.Peek().GetKind() != TOKEN_END) {
        if (lexer.Peek().GetKind() == TOKEN_CLOSE_BRACE) {
            lexer.Next();
            parser.AddError("Unexpected", "}");
            continue;
        }
        parser.ReadAssignment();
        const int32_t key = parser.GetToklhs().GetKind();
        if (key != KW_religions && key != KW_societies) {
            parser.ReportUnexpected();
            continue;
        }
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportUnexpected("Malformed");
            continue;
        }
        if (key == KW_religions) {
            CMappingBlock block(
                [this](int32_t oldKeyword, const CString& newKey) { m_Religions[oldKeyword] = newKey; });
            block.Read(parser);
        } else {
            CMappingBlock block([this](int32_t oldKeyword, const CString& newKey) {
                // A new key that is no word at all gives no keyword id: the default society type then.
                const int32_t newKeyword = newKey.empty() ? 0 : int32_t(GetOrAddTokenId(newKey));
                m_Societies[oldKeyword] = newKeyword;
            });
            block.Read(parser);
        }
    }
}

void CSaveConversionMappings::Clear()
{
    m_Religions.clear();
    m_Societies.clear();
}

const CReligion& CSaveConversionMappings::MapReligion(const CString& oldKey) const
{
    // A key the registry has never seen cannot have been mapped; looking it up adds no word.
    const int32_t oldKeyword = FindTokenId(oldKey);
    const auto found = oldKeyword > 0 ? m_Religions.find(oldKeyword) : m_Religions.end();
    if (found == m_Religions.end())
        return GetNullReligion();
    const CReligion* religion = ReligionDatabase::Instance().GetReligion(found->second);
    return religion != nullptr ? *religion : GetNullReligion();
}

const CSocietyType& CSaveConversionMappings::MapSociety(int32_t oldKeyword) const
{
    const auto found = m_Societies.find(oldKeyword);
    if (found == m_Societies.end())
        return GetNullSocietyType();
    return CSocietyDatabase::Instance().FindSocietyType(found->second);
}
