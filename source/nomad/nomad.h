// CNomad: the record of one nomad clan: its clan title, whose holder heads the clan, its population and
// manpower, and the clan's own technology levels.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/persistent/persistent.h"

class CLandedTitle;
class CProvinceTechnology;

class CNomad : public CPersistent
{
public:
    // A clan of the title with no people yet and every technology level 0.
    explicit CNomad(CLandedTitle& title);
    CNomad(const CNomad&) = delete;
    CNomad& operator=(const CNomad&) = delete;
    ~CNomad() override;

    // The shared null nomad that failed look-ups return: built on the null title, never valid.
    static CNomad& GetNull();
    virtual bool IsValid() const { return true; }

    CLandedTitle& GetTitle() const { return *m_Title; }
    int32_t GetPopulation() const { return m_Population; }
    void SetPopulation(int32_t people) { m_Population = people; }
    // Unused manpower, in men.
    int32_t GetManpower() const { return m_Manpower; }
    void SetManpower(int32_t men) { m_Manpower = men; }
    int32_t GetMaxManpower() const { return m_MaxManpower; }
    void SetMaxManpower(int32_t men) { m_MaxManpower = men; }
    // Re-establishes the clan's holding in a province (a preferred one, else 0: any); the province's id,
    // 0 when it cannot. The clan keeps no place of its own yet, so nothing can be re-established.
    int32_t ResettleHolding(int32_t province);
    // The clan's technology, which stands in for a capital province's.
    CProvinceTechnology& GetTechnology() const { return *m_Technology; }

    // Its block in the save (under its title's key): the people, the manpower and the technology.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    CLandedTitle* m_Title;
    int32_t m_Population = 0;
    int32_t m_Manpower = 0;
    int32_t m_MaxManpower = 0;
    std::unique_ptr<CProvinceTechnology> m_Technology;
};
