// CMessageType: one kind of message the game tells the player (a battle won, a child born), with the
// player's display level and pause flag for each of its three groups of recipients and what the popup
// and the settings menu show.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/persistent/persistent.h"

// Display levels of the three priority fields.
enum EMessageLevel : int32_t
{
    MESSAGE_LEVEL_POPUP = 1,
    MESSAGE_LEVEL_HIGH = 2,
    MESSAGE_LEVEL_LOW = 3,
    MESSAGE_LEVEL_LOG = 4,
    MESSAGE_LEVEL_OFF = 5,
};

// The fixed category table; a name not in it gives "cat_other". The settings menu uses the count for
// all categories.
enum EMessageCategory : int32_t
{
    MESSAGE_CATEGORY_DIPLOMACY,
    MESSAGE_CATEGORY_DYNASTY,
    MESSAGE_CATEGORY_INTRIGUE,
    MESSAGE_CATEGORY_MILITARY,
    MESSAGE_CATEGORY_GOVERNMENT,
    MESSAGE_CATEGORY_RELIGION,
    MESSAGE_CATEGORY_OTHER,
    MESSAGE_CATEGORY_COUNT,
};

// "cat_diplomacy" to "cat_other"; "cat_other" outside the table.
const char* GetMessageCategoryName(int32_t category);
int32_t FindMessageCategory(const CString& name);

class CMessageType : public CPersistent
{
public:
    enum EKeyword : int32_t
    {
        KEYWORD_PRIORITY = KW_priority,
        KEYWORD_PICTURE = KW_picture,
        KEYWORD_CATEGORY = KW_category,
        KEYWORD_OPTION = KW_option,
        KEYWORD_PAUSEGAME = KW_pausegame,
        KEYWORD_SOUND = KW_sound,
        KEYWORD_LETTER_EVENT = KW_letter_event,
        KEYWORD_RETAIN_PRIORITY = KW_retain_priority,
        KEYWORD_CLOSE_PRIORITY = KW_close_priority,
        KEYWORD_CLOSE_PAUSE = KW_close_pause,
        KEYWORD_INTEREST_PRIORITY = KW_interest_priority,
        KEYWORD_INTEREST_PAUSE = KW_interest_pause,
        KEYWORD_MESSAGE_LOG = KW_message_log,
        KEYWORD_LONG_CHARACTER_EVENT = KW_long_character_event,
        KEYWORD_SHOW_IN_SETTINGS = KW_show_in_settings,
        KEYWORD_BACKGROUND_PICTURE = KW_background_picture,
        KEYWORD_HIDE_FRAME = KW_hide_frame,
        KEYWORD_ALLOW_CANCEL = KW_allow_cancel,
    };

    // Every field at its default.
    explicit CMessageType(const CString& name);

    // The saved members in the user file's order; show_in_settings is never written.
    void WriteMembers(CScriptWriter& writer) const override;
    // Each key of the table; another key is reported "Unexpected", a yes/no value that is neither
    // "Malformed".
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // False only for the default type that unknown names get.
    virtual bool IsValid() const { return m_Valid; }

    const CString& GetName() const { return m_Name; }
    // True when none of the three levels shows anything.
    bool IsOff() const
    {
        return m_ClosePriority >= MESSAGE_LEVEL_OFF && m_InterestPriority >= MESSAGE_LEVEL_OFF &&
               m_Priority >= MESSAGE_LEVEL_OFF;
    }

    int32_t m_Category = MESSAGE_CATEGORY_OTHER;
    bool m_ClosePause = false;
    bool m_InterestPause = false;
    bool m_PauseGame = false;
    bool m_LetterEvent = false;
    bool m_LongCharacterEvent = false;
    bool m_RetainPriority = false;
    bool m_MessageLog = false;
    // The player's own group: the player, close family and characters played before.
    int32_t m_ClosePriority = MESSAGE_LEVEL_LOW;
    // Characters the player marked as of special interest.
    int32_t m_InterestPriority = MESSAGE_LEVEL_LOW;
    // Everybody else.
    int32_t m_Priority = MESSAGE_LEVEL_LOW;
    bool m_ShowInSettings = true;
    bool m_HideFrame = false;
    bool m_AllowCancel = true;
    bool m_Option = false;
    CString m_Sound;
    CString m_Picture;
    CString m_BackgroundPicture;

private:
    friend class CMessageHandler;

    CString m_Name;
    bool m_Valid = true;
};
