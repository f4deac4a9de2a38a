// CSoundDefinition: one named sound of the sound file, registered under the next id once read.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CSoundSystem;

class CSoundDefinition : public CPersistent
{
public:
    CSoundDefinition(const CString& name, CSoundSystem& system) : m_Name(name), m_System(system) {}

    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Runs only when the block had no error: loads the file under the next id, registers the name and sets
    // the sound's volume and pan.
    int32_t AfterRead() override;

    const CString& GetName() const { return m_Name; }
    const CString& GetFile() const { return m_File; }
    int32_t GetVolume() const { return m_Volume; }
    int32_t GetPan() const { return m_Pan; }
    bool IsOnDemand() const { return m_OnDemand; }

private:
    CString m_Name;
    CSoundSystem& m_System;
    CString m_File;
    // Percent of the recorded volume.
    int32_t m_Volume = 100;
    int32_t m_Pan = 0;
    bool m_OnDemand = false;
};
