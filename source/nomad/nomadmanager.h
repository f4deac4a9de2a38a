// CNomadManager: owns every nomad clan record and finds the record of a clan title or of its head.
#pragma once

#include <memory>
#include <vector>

class CCharacter;
class CLandedTitle;
class CNomad;

class CNomadManager
{
public:
    CNomadManager();
    CNomadManager(const CNomadManager&) = delete;
    CNomadManager& operator=(const CNomadManager&) = delete;
    ~CNomadManager();

    // The program's manager, made empty on first use.
    static CNomadManager& Instance();
    // The manager if one was made, else null: a look-up never needs to make it.
    static CNomadManager* AccessInstance();
    // Drops the manager and every record with it, as a new campaign does.
    static void DestroyInstance();

    // The title of the character's clan: while the campaign runs, the first title of its demesne marked
    // nomad; before, its first title. The null title without a realm.
    static CLandedTitle& GetClanTitle(const CCharacter& character);
    // The record of the clan title; the null nomad.
    CNomad& GetNomadOfTitle(const CLandedTitle& title) const;
    // The record of the character's clan title; the null nomad without one.
    CNomad& GetNomad(const CCharacter& character) const;
    // The record of the clan whose title the ruler holds; the null nomad.
    CNomad& GetNomadOfRuler(const CCharacter& ruler) const;
    // The record of the title, made when missing; the null nomad for a title that is not valid.
    CNomad& GetOrCreateNomad(CLandedTitle& title);
    // The clan whose head should lead the nomads under the top title: among the clans whose title's de facto
    // liege is the top title or whose head's overlord holds it, less those the excluded character heads and,
    // without ownHead, those whose head is its own top liege: the head of highest prestige, less 10,000 a year
    // below adulthood; the first of equals; the null nomad.
    CNomad& FindBestClanHead(const CLandedTitle& top, bool ownHead, const CCharacter& excluded) const;
    // Every record, ordered by the id of its title.
    const std::vector<std::unique_ptr<CNomad>>& GetNomads() const { return m_Nomads; }

private:
    std::vector<std::unique_ptr<CNomad>> m_Nomads;
};
