/*
 * Keeps the player's wallet, shop flags and sound settings in statics, and copies them between the
 * store, the labels and the shop. Awake loads the stored values, each physics step stores them and
 * adds any win payout, and OnDestroy stores them a last time. Purchases and pickups change only
 * the statics and rely on those later saves, while settings and video rewards are saved at once.
 * Sounds, rewards and the hiding of notes run as delayed operations called by name, so those names
 * must match the registration at the end.
 */
#include "game/shop/CoinsScript.hpp"

#include "engine/ClipSet.hpp"
#include "engine/Engine.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "engine/Services.hpp"
#include "engine/Store.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/core/TagList.hpp"
#include "game/shop/AdvertIdentifiers.hpp"

#include <cstdint>
#include <limits>

namespace game {

// Both settings start switched on, and a stored value replaces that in Awake.
int CoinsScript::MusicInt = 1;
int CoinsScript::SoundInt = 1;
// Neither key table lists the arena, so the choice lasts only as long as the static does.
UnsetString CoinsScript::FightLevel;
int CoinsScript::SNB = 0;
int CoinsScript::CVB = 0;
int CoinsScript::SVB = 0;
int CoinsScript::HoodBI = 0;
int CoinsScript::RockBI = 0;
int CoinsScript::FirePBI = 0;
int CoinsScript::Lab1BI = 0;
int CoinsScript::Lab2BI = 0;
int CoinsScript::Snow1BI = 0;
int CoinsScript::Snow2BI = 0;
int CoinsScript::Cave1BI = 0;
int CoinsScript::Cave2BI = 0;
int CoinsScript::RandomBI = 0;
int CoinsScript::Crystals = 0;

namespace {

// Paid per physics step, not per win: at 50 steps a second, a window of one second would pay about
// 50 x 5 = 250 crystals.
constexpr int winRewardPerStep = 5;
constexpr int pickupReward = 5;
constexpr int largerReward = 650;
constexpr int smallerReward = 450;
// These delays are in seconds and are passed to invoke.
constexpr double soundDelay = 0.05;
constexpr double rewardDelay = 1.5;
constexpr double offerNoteSeconds = 2.5;
constexpr double notesHideDelay = 0.01;

// Ties a store key to the address of its static, so one loop can read or write the live values. A
// new flag needs a row in both tables below: missing from the first it is never stored, missing
// from the second it is never loaded.
struct StoredFlag {
    const char* key;
    int* flag;
};

// The keys stored every physics step after "Crystals", in their storing order.
const StoredFlag storedFlags[] = {
    {storeKey::SNB, &CoinsScript::SNB},           {storeKey::CVB, &CoinsScript::CVB},
    {storeKey::SVB, &CoinsScript::SVB},           {storeKey::Lab1BI, &CoinsScript::Lab1BI},
    {storeKey::FirePBI, &CoinsScript::FirePBI},   {storeKey::RockBI, &CoinsScript::RockBI},
    {storeKey::HoodBI, &CoinsScript::HoodBI},     {storeKey::Lab2BI, &CoinsScript::Lab2BI},
    {storeKey::Snow1BI, &CoinsScript::Snow1BI},   {storeKey::Snow2BI, &CoinsScript::Snow2BI},
    {storeKey::Cave1BI, &CoinsScript::Cave1BI},   {storeKey::Cave2BI, &CoinsScript::Cave2BI},
    {storeKey::RandomBI, &CoinsScript::RandomBI},
};

// The keys read at creation, each only where the store has it, in their loading order.
const StoredFlag loadedKeys[] = {
    {storeKey::MusicInt, &CoinsScript::MusicInt}, {storeKey::SoundInt, &CoinsScript::SoundInt},
    {storeKey::Crystals, &CoinsScript::Crystals}, {storeKey::SNB, &CoinsScript::SNB},
    {storeKey::CVB, &CoinsScript::CVB},           {storeKey::SVB, &CoinsScript::SVB},
    {storeKey::FirePBI, &CoinsScript::FirePBI},   {storeKey::HoodBI, &CoinsScript::HoodBI},
    {storeKey::RockBI, &CoinsScript::RockBI},     {storeKey::Lab1BI, &CoinsScript::Lab1BI},
    {storeKey::Lab2BI, &CoinsScript::Lab2BI},     {storeKey::Snow1BI, &CoinsScript::Snow1BI},
    {storeKey::Snow2BI, &CoinsScript::Snow2BI},   {storeKey::Cave1BI, &CoinsScript::Cave1BI},
    {storeKey::Cave2BI, &CoinsScript::Cave2BI},   {storeKey::RandomBI, &CoinsScript::RandomBI},
};

// Links each clip member with its clip name. The same table serves Awake for loading, OnDestroy
// for releasing and the registration below.
const engine::ClipSet sounds{&CoinsScript::audioSrc,
                             {{&CoinsScript::Cheers, "Cheers"},
                              {&CoinsScript::Coins, "Coins"},
                              {&CoinsScript::Explosion, "Explosion"},
                              {&CoinsScript::Fail, "Fail"},
                              {&CoinsScript::Jump, "Jump"},
                              {&CoinsScript::Rocket, "Rocket"},
                              {&CoinsScript::Shoot, "Shoot"},
                              {&CoinsScript::SoundTrackJ, "SoundTrackJ"},
                              {&CoinsScript::Spike, "Spike"},
                              {&CoinsScript::Zap, "Zap"},
                              {&CoinsScript::ZapC1, "ZapC1"}}};

// The items of the shop, each sold by its own operation.
const CoinsScript::Purchase purchases[] = {
    {"BuySnowLevel", 4850, &CoinsScript::SNB, false},
    {"BuyCaveLevel", 19350, &CoinsScript::CVB, false},
    {"BuySurvivalLevel", 2500, &CoinsScript::SVB, false},
    {"BuyRock", 27350, &CoinsScript::RockBI, true},
    {"BuyHoods", 50000, &CoinsScript::HoodBI, true},
    {"BuyFire", 1750, &CoinsScript::FirePBI, true},
    {"BuyLab1", 300, &CoinsScript::Lab1BI, true},
    {"BuyLab2", 12050, &CoinsScript::Lab2BI, true},
    {"BuySnow1", 550, &CoinsScript::Snow1BI, true},
    {"BuySnow2", 22250, &CoinsScript::Snow2BI, true},
    {"BuyCave1", 5950, &CoinsScript::Cave1BI, true},
    {"BuyCave2", 48500, &CoinsScript::Cave2BI, true},
    {"BuyRandom", 2500, &CoinsScript::RandomBI, true},
};

// Sets the colour of an image, or of the text of a text object, to white with `alpha`.
void setWhite(engine::Object* object, double alpha) {
    // The caller passes on whatever find returned, so an object may be null here.
    if (object == nullptr) {
        return;
    }
    const engine::Color white{1, 1, 1, alpha};
    // A text object takes the colour on its text part, and its own colour stays unchanged.
    if (object->text) {
        object->text->color = white;
    } else {
        object->color = white;
    }
}

} // namespace

// Adds in 64 bits and clamps to the range of int, because signed overflow is undefined in C++. A
// wallet of 2147483645 plus 5 stays at 2147483647 instead of wrapping to a negative number.
int addCrystals(int wallet, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(wallet) + amount;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

// ---- Creation, physics steps, contacts, end of scene ----

void CoinsScript::Awake() {
    const AdvertIdentifiers identifiers = AdvertIdentifiers::fromSettings(engine().settings());
    APP_ID = identifiers.appId;
    Reward_ID = identifiers.rewardId;
    store_id = identifiers.storeId;

    // Without an advertising service rewardScreen is not set here, which is why its users test it
    // for null.
    if (engine::AdvertisingService* advertising = services().advertising) {
        advertising->initialize([] {});
        rewardScreen = &advertising->rewardedVideo();
    }

    RequestText = find(label::RequestText);
    // Must come after rewardScreen is set, since RequestVideo returns at once while it is null.
    // Only a scene whose label reads "yes" loads a video up front.
    if (labelIs(RequestText, "yes")) {
        RequestVideo();
    }

    FightLevelText = find(label::FightLevelText);
    Textplus = find(label::Textplus);
    Textplus2 = find(label::Textplus2);
    OfferNote = find(label::OfferNote);
    // The note is hidden until sayAboutOffer has a reason to show.
    setActive(OfferNote, false);
    setLabel(FightLevelText, textOf(FightLevel));

    MusicText = find(label::MusicText);
    setLabel(MusicText, MusicInt);
    SoundText = find(label::SoundText);
    setLabel(SoundText, SoundInt);

    sounds.load(*this);

    if (engine::PlacementService* service = placements()) {
        service->initialize(store_id, false);
    }

    Confetti = find(label::Confetti);
    CImage = find(label::CImage);
    CText = find(label::CText);
    // The confetti objects stay active but fully transparent; buying a costume raises their alpha
    // to 1.
    setConfettiAlpha(0);

    SnowBuyText = find(label::SnowBuyText);
    CaveBuyText = find(label::CaveBuyText);
    SurvivalBuyText = find(label::SurvivalBuyText);
    FirePBText = find(label::FirePBText);
    HoodBText = find(label::HoodBText);
    RockBText = find(label::RockBText);
    Lab1BText = find(label::Lab1BText);
    Lab2BText = find(label::Lab2BText);
    Snow1BText = find(label::Snow1BText);
    Snow2BText = find(label::Snow2BText);
    Cave1BText = find(label::Cave1BText);
    Cave2BText = find(label::Cave2BText);
    RandomBText = find(label::RandomBText);
    WinCoinsText = find(label::WinCoinsText);
    CrystalText = find(label::CrystalText);
    setLabel(CrystalText, Crystals);

    // The labels above show the statics as they were; the stored values follow from the
    // first physics step on.
    engine::Store& saved = store();
    // This load has to finish before the first physics step, which writes all the wallet statics
    // back. Otherwise a fresh start would store zeros over the saved crystals and purchases. A key
    // the store lacks leaves its static as it is.
    for (const StoredFlag& key : loadedKeys) {
        if (saved.has(key.key)) {
            *key.flag = saved.getInt(key.key);
        }
    }

    // Until this call runs, both reward notes keep the state the scene gave them.
    invoke("TextPlusOff", notesHideDelay);
}

// Runs one wallet cycle per physics step: labels, store, save, then payout. CrystalText is written
// last, so it already shows a payout that the store has yet to receive.
void CoinsScript::FixedUpdate() {
    writeSettingLabels();
    storeWallet();
    store().save();
    writeFlagLabels();
    // The payout comes after the save, so the store receives it with the next step.
    if (labelIs(WinCoinsText, "1")) {
        Crystals = addCrystals(Crystals, winRewardPerStep);
    }
    setLabel(CrystalText, Crystals);
}

void CoinsScript::OnTriggerEnter(engine::Object& other) {
    // Two contacts may begin in the same step; only the first one collects.
    if (!object().activeInHierarchy()) {
        return;
    }
    const std::string& tag = other.tag;
    // The collected object is the one that carries this component. Switching it off is what makes
    // the test above turn away a second contact, so a pickup pays its 5 crystals once.
    if (tag == tag::Finish || tag == tag::Respawn || tag == tag::PowerU || tag == tag::Player) {
        object().setActive(false);
        Crystals = addCrystals(Crystals, pickupReward);
    }
}

void CoinsScript::OnDestroy() {
    // A purchase, pickup or payout after the scene's last save must not be lost to the
    // next scene's load of the stored values.
    storeWallet();
    // The save must follow storeWallet, which only sets the values.
    store().save();
    sounds.release(*this);
}

// Repeats the labels every step, so a changed setting appears without the setters touching any
// label. SoundText is also what the sound methods hand to playGated, so the setting reaches them
// through this label.
void CoinsScript::writeSettingLabels() {
    setLabel(FightLevelText, textOf(FightLevel));
    setLabel(MusicText, MusicInt);
    setLabel(SoundText, SoundInt);
}

// Sets the values without saving, so each caller has to call save() afterwards. The music and
// sound settings are not among them; saveSetting handles those.
void CoinsScript::storeWallet() {
    engine::Store& saved = store();
    saved.setInt(storeKey::Crystals, Crystals);
    for (const StoredFlag& stored : storedFlags) {
        saved.setInt(stored.key, *stored.flag);
    }
}

// The shop labels carry the raw flags, 0 for not bought and 1 for bought, and follow a purchase at
// the next physics step.
void CoinsScript::writeFlagLabels() {
    setLabel(SnowBuyText, SNB);
    setLabel(CaveBuyText, CVB);
    setLabel(SurvivalBuyText, SVB);
    setLabel(FirePBText, FirePBI);
    setLabel(RockBText, RockBI);
    setLabel(HoodBText, HoodBI);
    setLabel(Lab1BText, Lab1BI);
    setLabel(Lab2BText, Lab2BI);
    setLabel(Snow1BText, Snow1BI);
    setLabel(Snow2BText, Snow2BI);
    setLabel(Cave1BText, Cave1BI);
    setLabel(Cave2BText, Cave2BI);
    setLabel(RandomBText, RandomBI);
}

// Image, text and confetti change together, from 0 for invisible to 1 for fully shown.
void CoinsScript::setConfettiAlpha(double alpha) {
    setWhite(Confetti, alpha);
    setWhite(CImage, alpha);
    setWhite(CText, alpha);
}

engine::PlacementService* CoinsScript::placements() const {
    return services().placements;
}

// ---- Settings ----

void CoinsScript::saveSetting(const char* key, int value) {
    // Written and saved right away, because the wallet cycle does not store these two keys.
    store().setInt(key, value);
    store().save();
}

void CoinsScript::MusicingOn() {
    MusicInt = 1;
    saveSetting(storeKey::MusicInt, MusicInt);
}

void CoinsScript::MusicingOff() {
    MusicInt = 0;
    saveSetting(storeKey::MusicInt, MusicInt);
}

void CoinsScript::SoundingOn() {
    SoundInt = 1;
    saveSetting(storeKey::SoundInt, SoundInt);
}

void CoinsScript::SoundingOff() {
    SoundInt = 0;
    saveSetting(storeKey::SoundInt, SoundInt);
}

// The arena setters change only the static; the next physics step copies it to FightLevelText, the
// label from which WinScript reads the arena.
void CoinsScript::FightLevelLab() {
    FightLevel = "Lab";
}
void CoinsScript::FightLevelSnow() {
    FightLevel = "Snow";
}
void CoinsScript::FightLevelCave() {
    FightLevel = "Cave";
}
// The result tables have no row for "Train", so a "Fight" there ends in slot 11 and gets the
// window of 0.85 seconds.
void CoinsScript::FightLevelTrain() {
    FightLevel = "Train";
}
void CoinsScript::OtherFightLevel() {
    // An empty string is a set value, unlike the unset state the static starts in.
    FightLevel = std::string();
}

void CoinsScript::TextPlusOff() {
    setActive(Textplus, false);
    setActive(Textplus2, false);
}

// ---- The shop ----

void CoinsScript::buy(const Purchase& purchase) {
    // A wallet equal to the price is enough: 1750 crystals buy "BuyFire" and leave 0, while 1749
    // change nothing. This test also keeps the subtraction below from going negative.
    if (Crystals < purchase.price) {
        return;
    }
    // Costumes cheer and other items use the jump sound. Both names have to be registered
    // operations, and the sound follows 0.05 seconds later.
    invoke(purchase.costume ? "Cheering" : "Jumping", soundDelay);
    Crystals -= purchase.price;
    *purchase.flag = 1;
    if (purchase.costume) {
        setConfettiAlpha(1);
    }
}

// Plays two clips for one event, each through the same sound setting.
void CoinsScript::Cheering() {
    playGated(audioSrc, Cheers, SoundText);
    playGated(audioSrc, Coins, SoundText);
}

void CoinsScript::Jumping() {
    playGated(audioSrc, Jump, SoundText);
}

// ---- Rewarded videos ----

void CoinsScript::RequestVideo() {
    // With no advertising service there is no screen to load a video into, and the request is
    // dropped.
    if (rewardScreen == nullptr) {
        return;
    }
    rewardScreen->load(Reward_ID);
    engine::RewardedVideoEvents& events = rewardScreen->events;
    // The handlers only write to the log; none of them pays a reward or loads another video.
    events.loaded = guard([this] { HandleOnAdLoaded(); });
    events.failedToLoad = guard(std::function<void(const std::string&)>(
        [this](const std::string& message) { HandleOnAdFailedToLoad(message); }));
    events.opening = guard([this] { HandleOnAdOpened(); });
    events.closed = guard([this] { HandleOnAdClosed(); });
    events.leavingApplication = guard([this] { HandleOnAdLeavingApplication(); });
}

// Chooses where a rewarded offer goes. Offline it only explains itself; otherwise a random draw
// sends it either to the given show method or to the placement service. Both callers pass a method
// and an operation that lead to the same amount, so the draw does not change what is paid.
void CoinsScript::offerRewardedVideo(void (CoinsScript::*showRewardedAds)(),
                                     const char* rewardOperation) {
    const engine::SystemServices* system = services().system;
    // A missing system service counts as being offline.
    if (system == nullptr || !system->networkReachable()) {
        sayAboutOffer("No connection: videos need the internet");
        return;
    }
    // Any draw except 2 takes the loaded video, and that method schedules the reward itself. The
    // return keeps the code below from scheduling a second one.
    if (randomRange(1, 6) != 2) {
        (this->*showRewardedAds)();
        return;
    }
    // The reward of this branch is paid whether or not the placement was ready.
    invoke(rewardOperation, rewardDelay);
    engine::PlacementService* service = placements();
    if (service == nullptr || !service->isReady(rewarded_video_ad)) {
        return;
    }
    // The content may be absent, so it is tested before its showable flag is read.
    if (const auto content = service->content(rewarded_video_ad); content && content->showable) {
        service->show(*content);
    }
}

// The number in the operation's name is not the amount: this offer ends in payReward with 650
// crystals and the note Textplus.
void CoinsScript::GetCrystals250() {
    offerRewardedVideo(&CoinsScript::ShowRewardedAds, "GetCrystalsReal250");
}

// The smaller offer, which pays 450 crystals and shows Textplus2.
void CoinsScript::GetCrystals() {
    offerRewardedVideo(&CoinsScript::ShowRewardedAds2, "GetCrystalsReal");
}

// Without a loaded video nothing is shown and nothing is paid.
void CoinsScript::showRewardedVideo(const char* rewardOperation) {
    // Both tests are needed: the screen may not exist, and an existing one may have no video
    // loaded yet.
    if (rewardScreen != nullptr && rewardScreen->isLoaded()) {
        rewardScreen->show();
        // The payment is timed from the call to show, 1.5 seconds later, and does not wait for any
        // event of the video.
        invoke(rewardOperation, rewardDelay);
    } else {
        sayAboutOffer("No video right now: try again soon");
    }
}

// Where the scene has a note for it, a press that gave nothing says why, for a while.
void CoinsScript::sayAboutOffer(const char* why) {
    if (OfferNote == nullptr) {
        return;
    }
    // The reason is written before the note appears, so an older text does not show.
    setLabel(OfferNote, why);
    setActive(OfferNote, true);
    invoke("HideOfferNote", offerNoteSeconds);
}

void CoinsScript::HideOfferNote() {
    setActive(OfferNote, false);
}

void CoinsScript::ShowRewardedAds() {
    showRewardedVideo("GetCrystalsReal250");
}
void CoinsScript::ShowRewardedAds2() {
    showRewardedVideo("GetCrystalsReal");
}

// Pays a video reward and saves it at once instead of waiting for the next physics step. The
// wallet changes before it is stored: 1000 crystals plus the larger reward put 1650 in the store.
// The note stays visible until something calls TextPlusOff.
void CoinsScript::payReward(int amount, engine::Object* note) {
    playGated(audioSrc, Cheers, SoundText);
    playGated(audioSrc, Coins, SoundText);
    setActive(note, true);
    Crystals = addCrystals(Crystals, amount);
    store().setInt(storeKey::Crystals, Crystals);
    store().save();
    // The placement branch can pay without an advertising service, so the screen may be null here.
    if (rewardScreen != nullptr) {
        rewardScreen->rewardPaid(); // a video still playing can stop promising it
    }
}

void CoinsScript::GetCrystalsReal250() {
    payReward(largerReward, Textplus);
}
void CoinsScript::GetCrystalsReal() {
    payReward(smallerReward, Textplus2);
}

void CoinsScript::HandleOnAdLoaded() {
    log("HandleAdLoaded event received");
}

void CoinsScript::HandleOnAdFailedToLoad(const std::string& message) {
    log("HandleFailedToReceiveAd event received with message: " + message);
}

void CoinsScript::HandleOnAdOpened() {
    log("HandleAdOpened event received");
}
void CoinsScript::HandleOnAdClosed() {
    log("HandleAdClosed event received");
}

void CoinsScript::HandleOnAdLeavingApplication() {
    log("HandleAdLeavingApplication event received");
}

} // namespace game

using game::CoinsScript;
// Publishes the operations, statics and clips under their names. Every name given to invoke in
// this class must appear here, among them "Cheering", "Jumping", "HideOfferNote" and the two
// reward operations.
REGISTER_COMPONENT(CoinsScript) {
    c.operation("HideOfferNote", &CoinsScript::HideOfferNote);
    c.operation("MusicingOn", &CoinsScript::MusicingOn);
    c.operation("MusicingOff", &CoinsScript::MusicingOff);
    c.operation("SoundingOn", &CoinsScript::SoundingOn);
    c.operation("SoundingOff", &CoinsScript::SoundingOff);
    c.operation("FightLevelLab", &CoinsScript::FightLevelLab);
    c.operation("FightLevelSnow", &CoinsScript::FightLevelSnow);
    c.operation("FightLevelCave", &CoinsScript::FightLevelCave);
    c.operation("FightLevelTrain", &CoinsScript::FightLevelTrain);
    c.operation("OtherFightLevel", &CoinsScript::OtherFightLevel);
    c.operation("TextPlusOff", &CoinsScript::TextPlusOff);

    // One operation is made per shop row, so a new item needs only a table row if its flag exists.
    // The lambda keeps a reference to the row, which stays valid because the table has static
    // storage; looping by value would leave it dangling.
    for (const CoinsScript::Purchase& purchase : game::purchases) {
        c.operation(purchase.operation, [&purchase](CoinsScript& self) { self.buy(purchase); });
    }
    c.operation("Cheering", &CoinsScript::Cheering);
    c.operation("Jumping", &CoinsScript::Jumping);

    c.operation("RequestVideo", &CoinsScript::RequestVideo);
    c.operation("GetCrystals250", &CoinsScript::GetCrystals250);
    c.operation("GetCrystals", &CoinsScript::GetCrystals);
    c.operation("ShowRewardedAds", &CoinsScript::ShowRewardedAds);
    c.operation("ShowRewardedAds2", &CoinsScript::ShowRewardedAds2);
    c.operation("GetCrystalsReal250", &CoinsScript::GetCrystalsReal250);
    c.operation("GetCrystalsReal", &CoinsScript::GetCrystalsReal);
    c.operation("HandleOnAdLoaded", &CoinsScript::HandleOnAdLoaded);
    c.operation("HandleOnAdOpened", &CoinsScript::HandleOnAdOpened);
    c.operation("HandleOnAdClosed", &CoinsScript::HandleOnAdClosed);
    c.operation("HandleOnAdLeavingApplication", &CoinsScript::HandleOnAdLeavingApplication);

    // The last argument repeats the starting value from the definitions above: 1 for the two
    // settings, unset for the arena and 0 for the flags and the wallet. Change both places
    // together.
    c.staticField("MusicInt", &CoinsScript::MusicInt, 1);
    c.staticField("SoundInt", &CoinsScript::SoundInt, 1);
    c.staticField("FightLevel", &CoinsScript::FightLevel, std::nullopt);
    c.staticField("SNB", &CoinsScript::SNB, 0);
    c.staticField("CVB", &CoinsScript::CVB, 0);
    c.staticField("SVB", &CoinsScript::SVB, 0);
    c.staticField("HoodBI", &CoinsScript::HoodBI, 0);
    c.staticField("RockBI", &CoinsScript::RockBI, 0);
    c.staticField("FirePBI", &CoinsScript::FirePBI, 0);
    c.staticField("Lab1BI", &CoinsScript::Lab1BI, 0);
    c.staticField("Lab2BI", &CoinsScript::Lab2BI, 0);
    c.staticField("Snow1BI", &CoinsScript::Snow1BI, 0);
    c.staticField("Snow2BI", &CoinsScript::Snow2BI, 0);
    c.staticField("Cave1BI", &CoinsScript::Cave1BI, 0);
    c.staticField("Cave2BI", &CoinsScript::Cave2BI, 0);
    c.staticField("RandomBI", &CoinsScript::RandomBI, 0);
    c.staticField("Crystals", &CoinsScript::Crystals, 0);
    c.clips(game::sounds);
}
