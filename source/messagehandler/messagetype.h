// CMessageType: one kind of message the game tells the player (a battle won, a child born), with the
// player's display level and pause flag for each of its three groups of recipients and what the popup
// and the settings menu show.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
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
        KEYWORD_PRIORITY = 139,
        KEYWORD_PICTURE = 484,
        KEYWORD_CATEGORY = 514,
        KEYWORD_OPTION = 10363,
        KEYWORD_PAUSEGAME = 10466,
        KEYWORD_SOUND = 10748,
        KEYWORD_LETTER_EVENT = 11221,
        KEYWORD_RETAIN_PRIORITY = 11690,
        KEYWORD_CLOSE_PRIORITY = 11844,
        KEYWORD_CLOSE_PAUSE = 11845,
        KEYWORD_INTEREST_PRIORITY = 11846,
        KEYWORD_INTEREST_PAUSE = 11847,
        KEYWORD_MESSAGE_LOG = 12189,
        KEYWORD_LONG_CHARACTER_EVENT = 12464,
        KEYWORD_SHOW_IN_SETTINGS = 14285,
        KEYWORD_BACKGROUND_PICTURE = 14365,
        KEYWORD_HIDE_FRAME = 14366,
        KEYWORD_ALLOW_CANCEL = 14527,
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
