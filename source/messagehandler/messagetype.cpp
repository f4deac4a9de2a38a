// CMessageType: the category table and the type's keys.
#include "source/messagehandler/messagetype.h"

#include <array>

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

namespace {

constexpr std::array<const char*, MESSAGE_CATEGORY_COUNT> CategoryNames = {
    "cat_diplomacy", "cat_dynasty", "cat_intrigue", "cat_military", "cat_government", "cat_religion", "cat_other",
};

}  // namespace

const char* GetMessageCategoryName(int32_t category)
{
    return category >= 0 && category < MESSAGE_CATEGORY_COUNT ? CategoryNames[size_t(category)]
                                                              : CategoryNames[MESSAGE_CATEGORY_OTHER];
}

int32_t FindMessageCategory(const CString& name)
{
    for (int32_t i = 0; i < MESSAGE_CATEGORY_COUNT; ++i) {
        if (name == CategoryNames[size_t(i)])
            return i;
    }
    return MESSAGE_CATEGORY_OTHER;
}

CMessageType::CMessageType(const CString& name) : m_Name(name)
{
}

void CMessageType::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteBool(KEYWORD_OPTION, m_Option);
    writer.WriteKey(KEYWORD_CATEGORY);
    writer.WriteString(GetMessageCategoryName(m_Category));
    writer.WriteInt(KEYWORD_CLOSE_PRIORITY, m_ClosePriority);
    writer.WriteInt(KEYWORD_INTEREST_PRIORITY, m_InterestPriority);
    writer.WriteInt(KEYWORD_PRIORITY, m_Priority);
    writer.WriteKey(KEYWORD_SOUND);
    writer.WriteString(m_Sound);
    writer.WriteBool(KEYWORD_LETTER_EVENT, m_LetterEvent);
    writer.WriteBool(KEYWORD_LONG_CHARACTER_EVENT, m_LongCharacterEvent);
    writer.WriteKey(KEYWORD_PICTURE);
    writer.WriteString(m_Picture);
    writer.WriteKey(KEYWORD_BACKGROUND_PICTURE);
    writer.WriteString(m_BackgroundPicture);
    writer.WriteBool(KEYWORD_RETAIN_PRIORITY, m_RetainPriority);
    writer.WriteBool(KEYWORD_CLOSE_PAUSE, m_ClosePause);
    writer.WriteBool(KEYWORD_INTEREST_PAUSE, m_InterestPause);
    writer.WriteBool(KEYWORD_PAUSEGAME, m_PauseGame);
    writer.WriteBool(KEYWORD_MESSAGE_LOG, m_MessageLog);
    writer.WriteBool(KEYWORD_HIDE_FRAME, m_HideFrame);
    writer.WriteBool(KEYWORD_ALLOW_CANCEL, m_AllowCancel);
}

int32_t CMessageType::ReadMember(CParser& parser, int32_t key)
{
    bool* flag = nullptr;
    int32_t* level = nullptr;
    CString* text = nullptr;
    switch (key) {
    case KEYWORD_CATEGORY: {
        CString name;
        parser.ReadString(name);
        m_Category = FindMessageCategory(name);
        return parser.SkipValue();
    }
    case KEYWORD_CLOSE_PAUSE:
        flag = &m_ClosePause;
        break;
    case KEYWORD_INTEREST_PAUSE:
        flag = &m_InterestPause;
        break;
    case KEYWORD_PAUSEGAME:
        flag = &m_PauseGame;
        break;
    case KEYWORD_LETTER_EVENT:
        flag = &m_LetterEvent;
        break;
    case KEYWORD_LONG_CHARACTER_EVENT:
        flag = &m_LongCharacterEvent;
        break;
    case KEYWORD_RETAIN_PRIORITY:
        flag = &m_RetainPriority;
        break;
    case KEYWORD_MESSAGE_LOG:
        flag = &m_MessageLog;
        break;
    case KEYWORD_SHOW_IN_SETTINGS:
        flag = &m_ShowInSettings;
        break;
    case KEYWORD_HIDE_FRAME:
        flag = &m_HideFrame;
        break;
    case KEYWORD_ALLOW_CANCEL:
        flag = &m_AllowCancel;
        break;
    case KEYWORD_OPTION:
        flag = &m_Option;
        break;
    case KEYWORD_CLOSE_PRIORITY:
        level = &m_ClosePriority;
        break;
    case KEYWORD_INTEREST_PRIORITY:
        level = &m_InterestPriority;
        break;
    case KEYWORD_PRIORITY:
        level = &m_Priority;
        break;
    case KEYWORD_SOUND:
        text = &m_Sound;
        break;
    case KEYWORD_PICTURE:
        text = &m_Picture;
        break;
    case KEYWORD_BACKGROUND_PICTURE:
        text = &m_BackgroundPicture;
        break;
    default:
        return parser.ReportUnexpected();
    }
    if (flag != nullptr)
        parser.ReadBool(*flag);
    else if (level != nullptr)
        parser.ReadInt(*level);
    else
        parser.ReadString(*text);
    return parser.SkipValue();
}
