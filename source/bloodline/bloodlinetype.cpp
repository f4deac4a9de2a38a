// CBloodlineType: reading a bloodline type, and the shared null bloodline type.
#include "source/bloodline/bloodlinetype.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/guardedblock.h"
#include "source/bloodline/bloodline.h"
#include "source/main/gamelogchannel.h"
#include "source/script/flagregistry.h"

namespace {
class CNullBloodlineType : public CBloodlineType
{
public:
    CNullBloodlineType() : CBloodlineType(CString(), CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullBloodlineType> NullBloodlineType;

bool BloodlineTypeExpectBlock(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return true;
    parser.ReportMalformed();
    return false;
}
// A one-word key given a block: reported, and the block passed over.
bool BloodlineTypeIsBlock(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return false;
    parser.ReportMalformed();
    parser.SkipBlock();
    return true;
}
}  // namespace

int32_t CBloodlineType::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_picture:
    case KW_inheritance:
    case KW_stacking:
    case KW_allow_bastards:
    case KW_matrilineal_override:
        if (BloodlineTypeIsBlock(parser))
            return 1;
        break;
    default:
        break;
    }
    switch (key) {
    case KW_picture:
        parser.ReadString(m_Picture);
        return 1;
    case KW_flags: {
        if (!BloodlineTypeExpectBlock(parser))
            return 1;
        std::vector<CString> words;
        parser.ReadStringList(words);
        for (const CString& word : words) {
            const int32_t id = FlagRegistry::GetId(word);
            if (std::find(m_Flags.begin(), m_Flags.end(), id) == m_Flags.end())
                m_Flags.push_back(id);
        }
        return 1;
    }
    case KW_active:
        if (!BloodlineTypeExpectBlock(parser))
            return 1;
        return m_Active.Read(parser);
    case KW_inheritance: {
        CString value;
        parser.ReadString(value);
        static const struct
        {
            const char* keyword;
            int32_t inheritance;
        } inheritances[] = {
            {"all_descendants", BLOODLINE_ALL_DESCENDANTS},
            {"matrilineal", BLOODLINE_MATRILINEAL},
            {"patrilineal", BLOODLINE_PATRILINEAL},
            {"no_inheritance", BLOODLINE_NO_INHERITANCE},
        };
        for (const auto& entry : inheritances) {
            if (value == entry.keyword) {
                m_Inheritance = entry.inheritance;
                return 1;
            }
        }
        LOG_LINE(LOG_ERROR) << "Invalid inheritance type in Bloodlines " << value << std::endl;
        return 1;
    }
    case KW_stacking:
        parser.ReadBool(m_Stacking);
        return 1;
    case KW_allow_bastards:
        parser.ReadBool(m_AllowBastards);
        return 1;
    case KW_matrilineal_override:
        parser.ReadBool(m_MatrilinealOverride);
        return 1;
    default:
        return CKeyedModifier::ReadMember(parser, key);
    }
}

CBloodlineType& GetNullBloodlineType()
{
    return NullBloodlineType.Get();
}

CGuardedObjectBase& GetNullBloodlineTypeStore()
{
    return NullBloodlineType;
}
