// CNomad: a new clan record and the shared null nomad.
#include "source/nomad/nomad.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/technology/provincetechnology.h"
#include "source/title/landedtitle.h"

namespace {

class CNullNomad : public CNomad
{
public:
    CNullNomad() : CNomad(GetNullTitle()) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CNomad::CNomad(CLandedTitle& title) : m_Title(&title), m_Technology(std::make_unique<CProvinceTechnology>())
{
}

CNomad::~CNomad() = default;

CNomad& CNomad::GetNull()
{
    static CNullNomad null;
    return null;
}

int32_t CNomad::ResettleHolding(int32_t)
{
    return 0;
}

void CNomad::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteInt(KW_population, m_Population);
    writer.WriteInt(KW_manpower, m_Manpower);
    writer.WriteInt(KW_max_manpower, m_MaxManpower);
    writer.WriteKey(KW_technology);
    m_Technology->Write(writer);
}

int32_t CNomad::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_population:
        parser.ReadInt(m_Population);
        break;
    case KW_manpower:
        parser.ReadInt(m_Manpower);
        break;
    case KW_max_manpower:
        parser.ReadInt(m_MaxManpower);
        break;
    case KW_technology:
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            break;
        }
        return m_Technology->Read(parser);
    default:
        return CPersistent::ReadMember(parser, key);
    }
    return parser.SkipValue();
}
