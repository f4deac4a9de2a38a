// CRealmAI: the AI object a landed character's realm carries: plain, ruler or patrician.
#pragma once

#include <cstdint>

class CCharacter;

enum ERealmAIKind : int32_t
{
    REALM_AI_PLAIN,
    REALM_AI_RULER,
    REALM_AI_PATRICIAN,
};

class CRealmAI
{
public:
    CRealmAI(ERealmAIKind kind, CCharacter& owner) : m_Kind(kind), m_Owner(&owner) {}
    CRealmAI(const CRealmAI&) = delete;
    CRealmAI& operator=(const CRealmAI&) = delete;
    virtual ~CRealmAI() = default;

    ERealmAIKind GetKind() const { return m_Kind; }
    bool IsRuler() const { return m_Kind == REALM_AI_RULER; }
    bool IsPatrician() const { return m_Kind == REALM_AI_PATRICIAN; }
    CCharacter& GetOwner() const { return *m_Owner; }
    // Told after every change of the realm's titles; the planners look again at their next run.
    void OnRealmChanged() { ++m_RealmChanges; }
    // How many changes the planners have not looked at yet.
    int32_t GetPendingRealmChanges() const { return m_RealmChanges; }

private:
    ERealmAIKind m_Kind;
    CCharacter* m_Owner;
    int32_t m_RealmChanges = 0;
};
