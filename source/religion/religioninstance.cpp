// CReligionInstance: made from its template, reset to it, and saved as the differences from it; the null
// religion.
#include "source/religion/religioninstance.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/crusade/crusade.h"
#include "source/modifier/modifierkind.h"
#include "source/religion/religionfeature.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religionscript.h"
#include "source/title/landedtitle.h"

namespace {

class CNullReligionInstance : public CReligionInstance
{
public:
    CNullReligionInstance() : CReligionInstance(SNullTag{}) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CReligionInstance::CReligionInstance(std::unique_ptr<CReligion> religionTemplate)
    : CReligion(*religionTemplate), m_OwnedTemplate(std::move(religionTemplate)), m_Template(m_OwnedTemplate.get())
{
}

CReligionInstance::CReligionInstance(SNullTag) : CReligion(CReligion::SNullTag{}), m_Template(this)
{
    SetLinksToSelf(*this);
    GetNullReligionGroup().AddReligion(*this);
}

CReligionInstance::~CReligionInstance()
{
    if (m_Template == this)
        GetNullReligionGroup().RemoveReligion(*this);
}

void CReligionInstance::ResetToTemplate()
{
    if (m_Template == this)
        return;
    CReligion::operator=(*m_Template);
    m_ProvinceCount = 0;
    m_Bloodlines.clear();
    m_Crusade.reset();
}

CCrusade& CReligionInstance::GetOrCreateCrusade()
{
    if (m_Crusade == nullptr)
        m_Crusade = std::make_unique<CCrusade>(*this);
    return *m_Crusade;
}

void CReligionInstance::AddBloodline(int32_t handle)
{
    if (std::find(m_Bloodlines.begin(), m_Bloodlines.end(), handle) == m_Bloodlines.end())
        m_Bloodlines.push_back(handle);
}

int32_t CReligionInstance::ReadMember(CParser& parser, int32_t key)
{
    if (key == KW_intermarry) {
        std::vector<CString> names;
        NReligionScript::ReadWordList(parser, names);
        ReadIntermarryNames(names);
        return 1;
    }
    if (key == KW_bloodline) {
        if (NReligionScript::ExpectBlock(parser))
            parser.ReadIntList(m_BloodlineIdsRead);
        return 1;
    }
    return CReligion::ReadMember(parser, key);
}

void CReligionInstance::WriteMembers(CScriptWriter& writer) const
{
    WriteDifferences(writer, *m_Template);
    if (!m_Bloodlines.empty())
        writer.WriteIntList(KW_bloodline, m_Bloodlines);
}

CReligionInstance& GetNullReligionInstance()
{
    static CNullReligionInstance null;
    return null;
}
