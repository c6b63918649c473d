#pragma once
// The names of the scene objects the game looks up when a component is created. A name
// here that no scene holds leaves a lookup empty and its uses silent, so the content test
// checks every one of them against the real scenes.
#include <cstddef>
#include <string>
#include <string_view>

namespace game::label {

// Scene labels: texts that one component writes and others compare.
inline constexpr char WhichLevel[] = "WhichLevel";
// Enemy1Script derives the shown world from this text, at creation and again beyond the left edge,
// so the text decides which column of looks is used.
inline constexpr char LevelText[] = "LevelText";
// Separate from LevelText: Enemy2MoveScript compares this one with "Cave" to choose the faster
// pace.
inline constexpr char FightLevelText[] = "FightLevelText";
inline constexpr char PlayerText[] = "PlayerText";
inline constexpr char Player2Text[] = "Player2Text";
// The switch that playGated reads at the moment of each sound: "1" lets it play, and another text
// such as "0" keeps it silent.
inline constexpr char SoundText[] = "SoundText";
inline constexpr char MusicText[] = "MusicText";
// While this reads "invincible", touching an Enemy1Script enemy does not load scene 4. The
// comparison is with that exact word, so writer and reader must agree on it.
inline constexpr char ShieldText[] = "ShieldText";
inline constexpr char SwitchText[] = "SwitchText";
inline constexpr char GameOverText[] = "GameOverText";
inline constexpr char WinCoinsText[] = "WinCoinsText";
inline constexpr char RequestText[] = "RequestText";

// The shop flags: "1" once the item is bought or opened.
inline constexpr char SnowBuyText[] = "SnowBuyText";
inline constexpr char CaveBuyText[] = "CaveBuyText";
inline constexpr char SurvivalBuyText[] = "SurvivalBuyText";
inline constexpr char Lab1BText[] = "Lab1BText";
inline constexpr char FirePBText[] = "FirePBText";
inline constexpr char RockBText[] = "RockBText";
inline constexpr char HoodBText[] = "HoodBText";
inline constexpr char Lab2BText[] = "Lab2BText";
inline constexpr char Snow1BText[] = "Snow1BText";
inline constexpr char Snow2BText[] = "Snow2BText";
inline constexpr char Cave1BText[] = "Cave1BText";
inline constexpr char Cave2BText[] = "Cave2BText";
inline constexpr char RandomBText[] = "RandomBText";

// Display texts and the objects of the play scene.
inline constexpr char ScoreText[] = "ScoreText";
inline constexpr char ScoreText2[] = "ScoreText2";
inline constexpr char ScoreText3[] = "ScoreText3";
inline constexpr char ScoreText4[] = "ScoreText4";
inline constexpr char FightScore[] = "FightScore";
inline constexpr char GetMore[] = "GetMore";
inline constexpr char TargetImage[] = "TargetImage";
inline constexpr char TargetImage2[] = "TargetImage2";
inline constexpr char TargetImage3[] = "TargetImage3";
inline constexpr char CountingText[] = "CountingText";
inline constexpr char CountText[] = "CountText";
inline constexpr char CountImage[] = "CountImage";
inline constexpr char PausePanel[] = "PausePanel";
inline constexpr char ShieldBack[] = "ShieldBack";
inline constexpr char ShieldBackText[] = "ShieldBackText";
inline constexpr char SwitchButton[] = "SwitchButton";
inline constexpr char Snowy[] = "Snowy";
// What the crash picture of the game-over screen is made of.
inline constexpr char Player[] = "Player";
inline constexpr char Background[] = "Background";
inline constexpr char HoverBoard[] = "HoverBoard";
// The line that tells what to do at the first sight of each kind of thing.
inline constexpr char Hint[] = "Hint";
inline constexpr char HintText[] = "HintText";
inline constexpr char Fast[] = "Fast";
inline constexpr char SpikeImage[] = "SpikeImage";
inline constexpr char SpikeImage2[] = "SpikeImage2";
inline constexpr char SpikeImage3[] = "SpikeImage3";
inline constexpr char SpikeImage4[] = "SpikeImage4";
// CommonClips has a clip with this same identifier, so inside a class derived from it the label::
// prefix is needed to mean the scene object.
inline constexpr char Jump[] = "Jump";
inline constexpr char Fire[] = "Fire";
inline constexpr char Shield[] = "Shield";
inline constexpr char MoveObject2[] = "MoveObject2";
inline constexpr char MoveObject2b[] = "MoveObject2b";
inline constexpr char MoveFastObject[] = "MoveFastObject";
inline constexpr char PWinText[] = "PWinText";

// The duel's opponent and its fire.
inline constexpr char BoomP2[] = "BoomP2";
inline constexpr char Transit2[] = "Transit2";
inline constexpr char ESpikeImage2[] = "ESpikeImage2";
inline constexpr char ESpikeImage3[] = "ESpikeImage3";

// The wallet's display and its notes.
inline constexpr char CrystalText[] = "CrystalText";
inline constexpr char CText[] = "CText";
inline constexpr char CImage[] = "CImage";
inline constexpr char Confetti[] = "Confetti";
inline constexpr char OfferNote[] = "OfferNote";
inline constexpr char Textplus[] = "Textplus";
inline constexpr char Textplus2[] = "Textplus2";

// The menu's panels, settings switches and costume marks and previews.
inline constexpr char MenuPanel[] = "MenuPanel";
inline constexpr char LevelPanel[] = "LevelPanel";
inline constexpr char RulesPanel[] = "RulesPanel";
inline constexpr char ShopPanel[] = "ShopPanel";
inline constexpr char LabPanel[] = "LabPanel";
inline constexpr char IceCavePanel[] = "IceCavePanel";
inline constexpr char CavePanel[] = "CavePanel";
inline constexpr char SoundOn[] = "SoundOn";
inline constexpr char SoundOff[] = "SoundOff";
inline constexpr char MusicOn[] = "MusicOn";
inline constexpr char MusicOff[] = "MusicOff";
inline constexpr char Ok1[] = "Ok1";
inline constexpr char OkF[] = "OkF";
inline constexpr char OkR[] = "OkR";
inline constexpr char OkH[] = "OkH";
inline constexpr char Ok2[] = "Ok2";
inline constexpr char Ok3[] = "Ok3";
inline constexpr char Ok4[] = "Ok4";
inline constexpr char Ok5[] = "Ok5";
inline constexpr char Ok6[] = "Ok6";
inline constexpr char Ok7[] = "Ok7";
inline constexpr char Ok8[] = "Ok8";
inline constexpr char ImagePlayer1[] = "ImagePlayer1";
inline constexpr char ImageFireP[] = "ImageFireP";
inline constexpr char ImageRock[] = "ImageRock";
inline constexpr char ImageHood[] = "ImageHood";
inline constexpr char ImageLab1[] = "ImageLab1";
inline constexpr char ImageSnow1[] = "ImageSnow1";
inline constexpr char ImageCave1[] = "ImageCave1";
inline constexpr char ImageLab2[] = "ImageLab2";
inline constexpr char ImageSnow2[] = "ImageSnow2";
inline constexpr char ImageCave2[] = "ImageCave2";
inline constexpr char ImageRandom[] = "ImageRandom";

// The result screens.
inline constexpr char BoomImage[] = "BoomImage";
inline constexpr char BoomImage2[] = "BoomImage2";
inline constexpr char HideImage[] = "HideImage";

// Every name above, for the content test.
inline constexpr std::string_view all[]{
    WhichLevel,
    LevelText,
    FightLevelText,
    PlayerText,
    Player2Text,
    SoundText,
    MusicText,
    ShieldText,
    SwitchText,
    GameOverText,
    WinCoinsText,
    RequestText,
    SnowBuyText,
    CaveBuyText,
    SurvivalBuyText,
    Lab1BText,
    FirePBText,
    RockBText,
    HoodBText,
    Lab2BText,
    Snow1BText,
    Snow2BText,
    Cave1BText,
    Cave2BText,
    RandomBText,
    ScoreText,
    ScoreText2,
    ScoreText3,
    ScoreText4,
    FightScore,
    GetMore,
    TargetImage,
    TargetImage2,
    TargetImage3,
    CountingText,
    CountText,
    CountImage,
    PausePanel,
    ShieldBack,
    ShieldBackText,
    SwitchButton,
    Snowy,
    Player,
    Background,
    HoverBoard,
    Hint,
    HintText,
    Fast,
    SpikeImage,
    SpikeImage2,
    SpikeImage3,
    SpikeImage4,
    Jump,
    Fire,
    Shield,
    MoveObject2,
    MoveObject2b,
    MoveFastObject,
    PWinText,
    BoomP2,
    Transit2,
    ESpikeImage2,
    ESpikeImage3,
    CrystalText,
    CText,
    CImage,
    Confetti,
    OfferNote,
    Textplus,
    Textplus2,
    MenuPanel,
    LevelPanel,
    RulesPanel,
    ShopPanel,
    LabPanel,
    IceCavePanel,
    CavePanel,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Ok1,
    OkF,
    OkR,
    OkH,
    Ok2,
    Ok3,
    Ok4,
    Ok5,
    Ok6,
    Ok7,
    Ok8,
    ImagePlayer1,
    ImageFireP,
    ImageRock,
    ImageHood,
    ImageLab1,
    ImageSnow1,
    ImageCave1,
    ImageLab2,
    ImageSnow2,
    ImageCave2,
    ImageRandom,
    BoomImage,
    BoomImage2,
    HideImage,
};

// Objects numbered from 1 after a common prefix: "MenuButton1" ... "MenuButton10".
struct Numbered {
    // A view that owns nothing, so the text behind it must outlive the object. The series below
    // use string literals, which last for the whole run.
    std::string_view prefix;
    // How many objects the series has. Valid indexes run from 0 to count - 1; name does not check
    // this, so the caller has to stay in range.
    std::size_t count;
    // The name of the object at `index`, counted from 0.
    std::string name(std::size_t index) const {
        // Copied explicitly, because a string_view does not convert to a string by itself and the
        // number needs an owned buffer to be appended to.
        std::string result(prefix);
        // Shifts from the zero-based index to names that start at 1: with prefix "MenuButton",
        // index 0 gives "MenuButton1" and index 9 gives "MenuButton10".
        result.append(std::to_string(index + 1));
        return result;
    }
};

inline constexpr Numbered MenuButton{"MenuButton", 10};
// Indexes 0 to 10, giving "RestartButton1" to "RestartButton11".
inline constexpr Numbered RestartButton{"RestartButton", 11};

// Holds copies of the series above, so a loop can cover them all. A new series has to be added
// here by hand, as with the table of single names.
inline constexpr Numbered allNumbered[]{MenuButton, RestartButton};

} // namespace game::label
