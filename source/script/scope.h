// CScope: what a script block's conditions, weights and effects are evaluated in: the character and the
// title it stands on. Scopes are made for one evaluation; what keeps a scope longer keeps a copy.
#pragma once

class CCharacter;
class CLandedTitle;

class CScope
{
public:
    // The null character and the null title.
    CScope();
    CScope(CCharacter& character, CLandedTitle& title);

    CCharacter& GetCharacter() const { return *m_Character; }
    void SetCharacter(CCharacter& character) { m_Character = &character; }
    CLandedTitle& GetTitle() const { return *m_Title; }
    void SetTitle(CLandedTitle& title) { m_Title = &title; }

private:
    CCharacter* m_Character;
    CLandedTitle* m_Title;
};
