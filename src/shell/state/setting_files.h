#pragma once

namespace corvina {

// A register panel whose image File > Open and File > Save as reach.
class SettingFiles {
public:
    virtual ~SettingFiles() = default;
    virtual void openSettingFile() = 0;
    virtual void saveSettingFile() = 0;
};

} // namespace corvina
