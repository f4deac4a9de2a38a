// CCharClaim: its save block; CCharacter: adding, strengthening, removing and testing claims, and the
// claims a character's children receive.
#include "source/character/charclaim.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/defines/defines.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/title/landedtitle.h"
#include "source/title/titlereference.h"
#include "source/title/titletypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

bool HasTraitKeyed(const CCharacter& character, const char* key)
{
    const CTrait& trait = CTraitDatabase::Instance().FindByKey(key);
    return trait.IsValid() && character.HasTrait(uint16_t(trait.GetIndex()));
}

}  // namespace

CCharClaim::CCharClaim() : m_Title(&GetNullTitle())
{
}

CCharClaim::CCharClaim(CLandedTitle& title, bool pressed, bool weak) : m_Title(&title), m_Pressed(pressed), m_Weak(weak)
{
}

void CCharClaim::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(KW_title);
    CTitleReference(*m_Title).Write(writer);
    if (m_Pressed)
        writer.WriteBool(KW_pressed, true);
    if (m_Weak)
        writer.WriteBool(KW_weak, true);
}

int32_t CCharClaim::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_title:
        m_Title = &CTitleReference(parser).Resolve();
        return 1;
    case KW_pressed:
    case KW_weak: {
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        bool on = false;
        if (parser.ReadBool(on))
            (key == KW_pressed ? m_Pressed : m_Weak) = on;
        return 1;
    }
    default:
        return parser.ReportUnexpected();
    }
}

void CCharacter::AddClaim(CLandedTitle& title, bool pressed, bool weak)
{
    if (&title.GetHolder() == this || !title.IsValid())
        return;
    if (title.IsFamilyPalace())
        return;
    if (!IsValid() || IsMarkedToDie() || !IsAliveNow())
        return;
    CLandedTitle& claimed = title.GetBaseTitleLink().IsValid() ? title.GetBaseTitle() : title;
    if (&claimed.GetHolder() == this)
        return;
    claimed.AddClaimant(*this);
    CCharRulerData* ruler = GetRulerData();
    if (ruler == nullptr)
        return;
    for (const auto& claim : ruler->m_Claims) {
        if (&claim->GetTitle() == &claimed && !claim->IsRemoved()) {
            if (pressed)
                claim->SetPressed(true);
            if (!weak)
                claim->SetWeak(false);
            return;
        }
    }
    ruler->m_Claims.push_back(std::make_unique<CCharClaim>(claimed, pressed, weak));
}

void CCharacter::RemoveClaim(CLandedTitle& title)
{
    title.RemoveClaimant(*this);
    CCharRulerData* ruler = GetRulerData();
    if (ruler == nullptr)
        return;
    auto& claims = ruler->m_Claims;
    const auto found = std::find_if(claims.begin(), claims.end(), [&](const auto& claim) {
        return &claim->GetTitle() == &title && !claim->IsRemoved();
    });
    if (found == claims.end())
        return;
    if (ruler->m_ClaimWalks > 0)
        (*found)->MarkRemoved();
    else
        claims.erase(found);
}

void CCharacter::PurgeRemovedClaims()
{
    if (CCharRulerData* ruler = GetRulerData(); ruler != nullptr && ruler->m_ClaimWalks == 0)
        std::erase_if(ruler->m_Claims, [](const auto& claim) { return claim->IsRemoved(); });
}

bool CCharacter::HasClaim(const CLandedTitle& title, bool strong, bool weak, bool unpressed) const
{
    const CCharRulerData* ruler = GetRulerData();
    if (ruler == nullptr)
        return false;
    for (const auto& claim : ruler->m_Claims) {
        if (&claim->GetTitle() != &title || claim->IsRemoved())
            continue;
        if (unpressed && !claim->IsPressed())
            return true;
        if (strong && !claim->IsWeak())
            return true;
        if (strong && weak && claim->IsWeak())
            return true;
        if (!strong && !weak)
            return true;
        if (!strong && weak && claim->IsWeak())
            return true;
    }
    return false;
}

void CCharacter::GiveChildrenClaims(CLandedTitle& title, bool femaleLine)
{
    const std::vector<CCharacter*> children = m_Children;
    for (CCharacter* child : children) {
        if (child->IsMarkedToDie() || !child->IsAliveNow())
            continue;
        CCharRulerData* ruler = child->GetRulerData();
        if (ruler == nullptr)
            continue;
        if (child->GetGovernment().IsTheocracy() && !child->GetReligion().GetGroup().AdmitsTheocraticClaimants())
            continue;
        if ((ruler->m_Flags1 & RULER1_ACTIVE_RULER) != 0 && child->GetPrimaryTitle().HasFlag(TITLE_FLAG_HOLY_ORDER))
            continue;
        const bool son = !child->IsFemale();
        bool weak = true;
        if (femaleLine)
            weak = !son;
        else
            weak =
                std::find(ruler->m_HeirTitles.begin(), ruler->m_HeirTitles.end(), &title) == ruler->m_HeirTitles.end();
        if (weak && son && title.HasFlag(TITLE_FLAG_PURPLE_BORN_HEIRS) && HasTraitKeyed(*child, "born_in_the_purple"))
            weak = false;
        bool pressed = son || NDefines::NDiplomacy::WOMEN_INHERIT_PRESSED_CLAIMS != 0;
        if (child->HasBastardTrait())
            pressed = pressed && NDefines::NDiplomacy::BASTARDS_INHERIT_PRESSED_CLAIMS != 0;
        if (&title.GetHolder() == child)
            continue;
        child->AddClaim(title, pressed, weak);
    }
}
