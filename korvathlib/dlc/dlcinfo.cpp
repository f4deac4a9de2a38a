// CDLCInfo: the keys of an expansion's information record.
#include "korvathlib/dlc/dlcinfo.h"

#include <utility>

#include "korvathlib/dlc/dlckeywords.h"
#include "korvathlib/parser/parser.h"

CDLCInfo::CDLCInfo(const CString& key, int32_t index, std::function<CDLCCategory*(const CString&)> findCategory)
    : m_Key(key), m_Index(index), m_FindCategory(std::move(findCategory))
{
}

int32_t CDLCInfo::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case DLC_KEY_NAME:
        parser.ReadString(m_Name);
        break;
    case DLC_KEY_ICON:
        parser.ReadString(m_Icon);
        break;
    case DLC_KEY_GUI:
        parser.ReadString(m_Gui);
        break;
    case DLC_KEY_STEAM_ID:
        parser.ReadInt(m_SteamId);
        break;
    case DLC_KEY_CATEGORY:
        m_Category = m_FindCategory(parser.GetTokrhs().GetString());
        break;
    case DLC_KEY_SHOW_EXAMPLE_IMAGE:
        parser.ReadBool(m_ShowExampleImage);
        break;
    case DLC_KEY_SHOW_EXAMPLE_IMAGE_TOOLTIPS:
        parser.ReadBool(m_ShowExampleImageTooltips);
        break;
    case DLC_KEY_RECOMMENDATIONS:
        parser.ReadStringList(m_Recommendations);
        return 0;
    case DLC_KEY_INTERESTING_CHARACTERS:
        parser.ReadStringList(m_InterestingCharacters);
        return 0;
    case DLC_KEY_REQUIRED_DLC:
        parser.ReadStringList(m_RequiredExpansions);
        return 0;
    case DLC_KEY_CHANGE_LANDINGPAGE:
        parser.ReadString(m_ChangeLandingPage);
        break;
    default:
        return parser.ReportUnexpected();
    }
    parser.SkipBlock();
    return 0;
}
