// CCreatedTitleRecord: the created-title record of saves, and making the title again from it.
#include "source/title/createdtitlerecord.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/main/gamelogchannel.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

CCreatedTitleRecord::CCreatedTitleRecord(const CLandedTitle& title)
    : m_Key(title.GetKey()), m_Tier(title.GetTier()), m_Dynamic(title.IsDynamic()), m_Temporary(title.IsTemporary()),
      m_Landless(title.IsLandless()), m_CustomName(title.HasFlag(TITLE_FLAG_CUSTOM_NAME))
{
    const CLandedTitle& base = title.GetBaseTitleLink();
    if (base.IsValid())
        m_BaseKey = base.GetKey();
    if (m_CustomName || title.IsTemporary() || title.IsDynamic())
        m_Name = title.GetName();
    m_Adjective = title.GetAdjective();
}

void CCreatedTitleRecord::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteText(KW_title, m_Key);
    writer.WriteInt(KW_tier, m_Tier);
    if (!m_BaseKey.empty())
        writer.WriteText(KW_base_title, m_BaseKey);
    if (!m_Dynamic)
        writer.WriteBool(KW_dynamic, false);
    if (m_Temporary)
        writer.WriteBool(KW_temporary, true);
    if (m_Landless)
        writer.WriteBool(KW_landless, true);
    if (!m_Name.empty())
        writer.WriteText(KW_name, m_Name);
    if (m_CustomName)
        writer.WriteBool(KW_custom_name, true);
    if (!m_Adjective.empty())
        writer.WriteText(KW_adjective, m_Adjective);
}

int32_t CCreatedTitleRecord::ReadMember(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("Malformed");
    switch (key) {
    case KW_title:
        parser.ReadString(m_Key);
        return 1;
    case KW_tier: {
        int32_t tier = 0;
        if (parser.ReadInt(tier)) {
            if (tier >= TITLE_TIER_BARONY && tier <= TITLE_TIER_EMPIRE)
                m_Tier = tier;
            else
                parser.ReportMalformed();
        }
        return 1;
    }
    case KW_base_title:
        parser.ReadString(m_BaseKey);
        return 1;
    case KW_dynamic:
        parser.ReadBool(m_Dynamic);
        return 1;
    case KW_temporary:
        parser.ReadBool(m_Temporary);
        return 1;
    case KW_landless:
        parser.ReadBool(m_Landless);
        return 1;
    case KW_name:
        parser.ReadString(m_Name);
        return 1;
    case KW_custom_name:
        parser.ReadBool(m_CustomName);
        return 1;
    case KW_adjective:
        parser.ReadString(m_Adjective);
        return 1;
    default:
        return parser.ReportUnexpected();
    }
}

CLandedTitle& CCreatedTitleRecord::CreateTitle() const
{
    if (m_Key.empty() || m_Tier == TITLE_TIER_NONE) {
        LOG_LINE(LOG_ERROR) << "Created title without a key or a tier: \"" << m_Key << "\"" << std::endl;
        return GetNullTitle();
    }
    CTitleDatabase& titles = CTitleDatabase::Instance();
    if (CLandedTitle* existing = titles.FindByKey(m_Key); existing != nullptr && existing->IsValid())
        return *existing;
    // A base title the save names but the world lacks leaves the title without one.
    CLandedTitle& base = m_BaseKey.empty() || m_BaseKey == m_Key ? GetNullTitle() : titles.FindLandedTitle(m_BaseKey);
    CLandedTitle& title = titles.CreateLandedTitle(m_Key, m_Tier, true, base.IsValid() ? &base : nullptr);
    if (!title.IsValid())
        return title;
    title.SetFlag(TITLE_FLAG_DYNAMIC, m_Dynamic);
    title.SetFlag(TITLE_FLAG_TEMPORARY, m_Temporary);
    title.SetFlag(TITLE_FLAG_LANDLESS, m_Landless);
    if (!m_Name.empty())
        title.SetName(m_Name, m_CustomName);
    if (!m_Adjective.empty())
        title.SetAdjective(m_Adjective);
    return title;
}
