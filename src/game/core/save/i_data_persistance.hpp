#pragma once
/// The save participant interface: components that keep saved state copy it out of and into the
/// save record.
struct GameData;

class iDataPersistance {
public:
    virtual ~iDataPersistance() = default;
    /// Copies this participant's values out of the record.
    virtual void LoadData(GameData& data) = 0;
    /// Copies this participant's values into the record.
    virtual void SaveData(GameData& data) = 0;
};
