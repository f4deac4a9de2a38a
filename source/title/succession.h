// CSuccession: how the candidates of a title's line are found when its law hands the choice to an object of
// its own. The default object leaves the line to the realm update's rules; the others collect their own.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;
class CLandedTitle;
template <class T>
class CPointerList;

class CSuccession : public CPersistent
{
public:
    explicit CSuccession(int32_t index) : m_Index(index) {}
    CSuccession(const CSuccession&) = delete;
    CSuccession& operator=(const CSuccession&) = delete;

    // Every object is keyed "none"; it is never saved.
    const CString& GetKey() const;
    int32_t GetIndex() const { return m_Index; }
    virtual CString GetName() const { return CString(); }

    // Whether the object fills lines itself; when false the realm update uses the law's own rules.
    virtual bool UsesOwnCandidates() const { return true; }
    // Appends the candidates of the title, whose succession the governing title rules, to the list.
    virtual void CollectCandidates(const CLandedTitle& title, const CLandedTitle& governing,
                                   CPointerList<CCharacter>& out) const;
    // Appends the one heir of a title whose line stayed empty (the null character for "nobody").
    virtual void GetFallbackHeir(const CLandedTitle& title, const CLandedTitle& governing,
                                 CPointerList<CCharacter>& out) const;

private:
    int32_t m_Index;
};

// The laws whose lines the realm update builds itself.
class CDefaultSuccession : public CSuccession
{
public:
    using CSuccession::CSuccession;
    bool UsesOwnCandidates() const override { return false; }
};
