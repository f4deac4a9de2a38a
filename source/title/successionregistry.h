// CSuccessionRegistry: the succession objects of the program, made once at start-up: the default object
// and the nomads' own.
#pragma once

#include <memory>
#include <vector>

class CLandedTitle;
class CSuccession;

class CSuccessionRegistry
{
public:
    CSuccessionRegistry();
    CSuccessionRegistry(const CSuccessionRegistry&) = delete;
    CSuccessionRegistry& operator=(const CSuccessionRegistry&) = delete;
    ~CSuccessionRegistry();

    // The program's registry, initialised on first use.
    static CSuccessionRegistry& Instance();

    // Makes the default object (index 0) and the nomad object (index 1) anew.
    void Initialize();

    const CSuccession& GetDefault() const { return *m_Default; }
    const CSuccession& GetNomad() const { return *m_Nomad; }
    // The object for the title: the nomads' when the title that governs its succession uses
    // nomad_succession, else the default.
    const CSuccession& GetHandlerFor(const CLandedTitle& title) const;
    const std::vector<std::unique_ptr<CSuccession>>& GetObjects() const { return m_Objects; }

private:
    std::vector<std::unique_ptr<CSuccession>> m_Objects;
    CSuccession* m_Default = nullptr;
    CSuccession* m_Nomad = nullptr;
};
