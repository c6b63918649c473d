/*
 * Turns a content folder and a set of optional parts into an Engine with its collaborators wired
 * up. The folder is read first, catalogue before scenes, and then moved into the assembly, which
 * fills each gap in the options with a part of its own. The engine is built last, from pointers to
 * those parts and into the stored folder, so they all have to outlive it.
 */
#include "engine/EngineAssembly.hpp"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// Takes a part the caller brought, else makes one and keeps it in `owned`.
template <typename Part, typename... Arguments>
Part* borrowedOrOwn(Part* brought, std::unique_ptr<Part>& owned, Arguments&&... arguments) {
    if (brought != nullptr) {
        return brought;
    }
    // The arguments are used only on this path; a brought store, for example, ignores `storePath`.
    owned = std::make_unique<Part>(std::forward<Arguments>(arguments)...);
    return owned.get();
}

template <typename Service> Service* orScripted(Service* brought, Service* scripted) {
    return brought != nullptr ? brought : scripted;
}

} // namespace

SceneLibrary SceneFiles::read(const std::string& contentDir,
                              const ContentCatalogue& catalogue) const {
    switch (choice_) {
    case Choice::all:
        return SceneLibrary::load(contentDir, catalogue, needed_);
    case Choice::none:
        return SceneLibrary();
    case Choice::only:
        break;
    }
    SceneLibrary library;
    const std::filesystem::path scenes = std::filesystem::path(contentDir) / "scenes";
    for (const std::string& name : fileNames_) {
        const std::string path = (scenes / name).string();
        int index = 0;
        // Parsing stops at the first character that is not a digit: "2-play.json" gives 2, while
        // "play.json" or a number too big for an int ends in the error below.
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
        if (error != std::errc() || end == name.data()) {
            throw SceneError(path, 0, "a scene file's name starts with its scene's number");
        }
        library.add(SceneLibrary::loadFile(path, index, catalogue));
    }
    return library;
}

ContentFolder ContentFolder::read(const std::string& path, const SceneFiles& files) {
    // The catalogue is scanned here because the scenes on the next line are read against it.
    ContentFolder folder{path, ContentCatalogue::scan(path), {}};
    folder.scenes = files.read(path, folder.catalogue);
    return folder;
}

// Members initialise in the order they are declared, so each `own…_` pointer must stay declared
// before the raw pointer whose initialiser fills it.
AssembledEngine::AssembledEngine(ContentFolder content, EngineOptions options)
    : content_(std::move(content)), log_(borrowedOrOwn(options.log, ownLog_)),
      settings_(borrowedOrOwn(options.settings, ownSettings_)),
      serviceQueue_(borrowedOrOwn(options.serviceQueue, ownServiceQueue_)),
      scripted_(*serviceQueue_) {
    // Only the assembly's own log is quietened; a caller's keeps its echo setting.
    if (ownLog_) {
        ownLog_->setEcho(false);
    }
    // Settings that were brought are used as they are: the folder's settings.toml is not merged
    // into them.
    if (ownSettings_) {
        ownSettings_->mergeFile(content_.path + "/settings.toml");
    }
    preferences_ = options.preferences;
    if (preferences_ == nullptr) {
        ownPreferences_ = std::make_unique<Preferences>(*settings_);
        preferences_ = ownPreferences_.get();
    }
    store_ = borrowedOrOwn(options.store, ownStore_, options.storePath, *log_);
    AudioOutput* audio = options.audio;
    if (audio == nullptr) {
        silence_ = std::make_unique<SilentAudio>(std::vector<std::string>(
            content_.catalogue.clips.begin(), content_.catalogue.clips.end()));
        audio = silence_.get();
    }
    // The casts give both arguments one type, without which `Service` could not be deduced.
    Services services{
        orScripted(options.services.advertising, static_cast<AdvertisingService*>(&scripted_)),
        orScripted(options.services.placements, static_cast<PlacementService*>(&scripted_)),
        orScripted(options.services.leaderboard, static_cast<LeaderboardService*>(&scripted_)),
        orScripted(options.services.system, static_cast<SystemServices*>(&scripted_))};
    engine_ = std::make_unique<Engine>(EngineParts{.scenes = &content_.scenes,
                                                   .content = &content_.catalogue,
                                                   .store = store_,
                                                   .log = log_,
                                                   .audio = audio,
                                                   .services = services,
                                                   .serviceQueue = serviceQueue_,
                                                   .settings = settings_,
                                                   .preferences = preferences_,
                                                   .seed = options.seed});
}

// Borrowed parts are not deleted here, so the caller must keep them alive until this has finished.
AssembledEngine::~AssembledEngine() {
    engine_.reset();
}

} // namespace engine
