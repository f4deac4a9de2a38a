// CUnbornChild: a pregnancy kept in the mother's ruler data until the child is due: both parents, the
// marks that decide the child's side and house, and the due date.
#pragma once

#include <cstdint>

#include "korvathlib/date.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;

class CUnbornChild : public CPersistent
{
public:
    // The null character as both parents, due 1.1.1, the father known.
    CUnbornChild();

    // mother and father (identity blocks), is_bastard, dynasty, known_father (only as no), married,
    // message, date.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The parents by their identities; the null character when gone.
    CCharacter& GetMother() const;
    CCharacter& GetFather() const;
    void SetMother(const CCharacter& mother);
    void SetFather(const CCharacter& father);
    // The child of this pregnancy, born today: a new living character of the world with both parents
    // (each lists it), its line by the record's marks, and its first name. The null character without a
    // world to hold it.
    CCharacter& CreateChild() const;

    CPersistentId m_Mother;
    CPersistentId m_Father;
    bool m_IsBastard = false;
    // The child takes the mother's side and house.
    bool m_MothersSide = false;
    bool m_FatherKnown = true;
    bool m_MarriedSince = false;
    bool m_Message = false;
    CDate m_Date = Date_1_1_1;
};
