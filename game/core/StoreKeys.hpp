#pragma once
// The keys of the persistent store. Each is the name under which a player's progress is
// kept between runs, so a key must never be renamed; docs/data-files.md lists them all.
#include <string_view>

namespace game::storeKey {

// The wallet and the unlock flags.
inline constexpr char Crystals[] = "Crystals";
inline constexpr char SNB[] = "SNB"; // the ice-cave world opened
inline constexpr char CVB[] = "CVB"; // the cave world opened
inline constexpr char SVB[] = "SVB"; // survival opened
inline constexpr char Lab1BI[] = "Lab1BI";
inline constexpr char FirePBI[] = "FirePBI";
inline constexpr char RockBI[] = "RockBI";
inline constexpr char HoodBI[] = "HoodBI";
inline constexpr char Lab2BI[] = "Lab2BI";
inline constexpr char Snow1BI[] = "Snow1BI";
inline constexpr char Snow2BI[] = "Snow2BI";
inline constexpr char Cave1BI[] = "Cave1BI";
inline constexpr char Cave2BI[] = "Cave2BI";
inline constexpr char RandomBI[] = "RandomBI";

// The sound settings.
inline constexpr char MusicInt[] = "MusicInt";
inline constexpr char SoundInt[] = "SoundInt";

// The win counters of the nine levels.
inline constexpr char LabEasy[] = "LabEasy";
inline constexpr char LabMedium[] = "LabMedium";
inline constexpr char LabHard[] = "LabHard";
inline constexpr char IceEasy[] = "IceEasy";
inline constexpr char IceMedium[] = "IceMedium";
inline constexpr char IceHard[] = "IceHard";
inline constexpr char CaveEasy[] = "CaveEasy";
inline constexpr char CaveMedium[] = "CaveMedium";
inline constexpr char CaveHard[] = "CaveHard";

// The survival record and the chosen costume ("PlayerCustume" is spelled as stored).
inline constexpr char SaveSec[] = "SaveSec";
inline constexpr char SwitchInt[] = "SwitchInt";
inline constexpr char PlayerCustume[] = "PlayerCustume";

// Every key above, for the test that holds them to the documented list.
inline constexpr std::string_view all[]{
    Crystals, SNB,      CVB,        SVB,       Lab1BI,  FirePBI,   RockBI,
    HoodBI,   Lab2BI,   Snow1BI,    Snow2BI,   Cave1BI, Cave2BI,   RandomBI,
    MusicInt, SoundInt, LabEasy,    LabMedium, LabHard, IceEasy,   IceMedium,
    IceHard,  CaveEasy, CaveMedium, CaveHard,  SaveSec, SwitchInt, PlayerCustume,
};

} // namespace game::storeKey
