/*
 * Loads sound definitions from a folder and renders them to 16-bit samples in the background. The
 * constructor parses the files, then starts one task for all short clips and one for each long
 * clip, which waits for the short ones. Each name in clips_ points to the batch that will hold its
 * samples. samples() collects a batch's result the first time one of its clips is asked for,
 * waiting if it is unfinished.
 */
#include "engine/sound/ClipLibrary.hpp"

#include "engine/Log.hpp"
#include "engine/sound/SoundError.hpp"
#include "engine/sound/SoundParser.hpp"
#include "engine/sound/Synthesiser.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine::sound {
namespace {

// Clips longer than this get a thread of their own, so short effects are ready soon.
constexpr double longClipSeconds = 5;

using Rendered = std::map<std::string, std::vector<std::int16_t>>;

Rendered renderAll(const std::vector<SoundDefinition>& definitions, int sampleRate) {
    Rendered rendered;
    for (const SoundDefinition& definition : definitions) {
        // If two definitions in a batch share a name, the first is kept, since emplace does not
        // replace.
        rendered.emplace(definition.name, Synthesiser::renderSixteenBit(definition, sampleRate));
    }
    return rendered;
}

} // namespace

ClipLibrary::ClipLibrary(const std::string& soundFolder, int sampleRate, Log& log)
    : sampleRate_(sampleRate) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(soundFolder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sound") {
            files.push_back(entry.path());
        }
    }
    // A folder that cannot be opened leaves the library empty, with one log line.
    if (error) {
        log.write("Sounds cannot be read from " + soundFolder + ": " + error.message());
    }
    // Directory order is unspecified; sorting makes the order of rendering the same on each start.
    std::sort(files.begin(), files.end());

    std::vector<SoundDefinition> shortClips;
    std::vector<SoundDefinition> longClips;
    for (const auto& file : files) {
        // Caught for each file, so one bad definition does not cost the others. A clip of exactly
        // 5 seconds counts as short.
        try {
            SoundDefinition definition = SoundParser::parseFile(file.string());
            (definition.length > longClipSeconds ? longClips : shortClips)
                .push_back(std::move(definition));
        } catch (const SoundError& fault) {
            log.write(std::string("Sound left out: ") + fault.what());
        }
    }
    // The effects a scene plays first, then the long music tracks: they start when the
    // effects are done, so that they do not take the processor from start-up.
    std::shared_future<void> effectsDone;
    if (!shortClips.empty()) {
        auto batch = std::make_unique<Batch>();
        for (const SoundDefinition& definition : shortClips) {
            // Names are entered before the definitions move into the task below. The batch lives
            // on the heap, so this pointer stays good while batches_ grows.
            clips_[definition.name] = batch.get();
        }
        std::promise<void> done;
        // Shared, because every long clip's task waits on its own copy.
        effectsDone = done.get_future().share();
        batch->future =
            std::async(std::launch::async, [definitions = std::move(shortClips), sampleRate,
                                            done = std::move(done)]() mutable {
                Rendered rendered;
                try {
                    rendered = renderAll(definitions, sampleRate);
                } catch (...) {
                    done.set_value(); // the music must not wait for ever
                    // Rethrown so that the batch's future carries the failure to whoever collects
                    // it.
                    throw;
                }
                done.set_value();
                return rendered;
            });
        batches_.push_back(std::move(batch));
    }
    for (SoundDefinition& definition : longClips) {
        auto batch = std::make_unique<Batch>();
        // The name is read here because the definition is moved away just below.
        clips_[definition.name] = batch.get();
        std::vector<SoundDefinition> alone;
        alone.push_back(std::move(definition));
        batch->future = std::async(std::launch::async,
                                   [alone = std::move(alone), sampleRate, after = effectsDone] {
                                       // Without short clips there is no future to wait for, and
                                       // the long clip starts at once.
                                       if (after.valid()) {
                                           after.wait();
                                       }
                                       return renderAll(alone, sampleRate);
                                   });
        batches_.push_back(std::move(batch));
    }
}

ClipLibrary::~ClipLibrary() {
    for (auto& batch : batches_) {
        // A collected future is no longer valid and is skipped; the others are waited for until
        // their tasks end.
        if (batch->future.valid()) {
            batch->future.wait();
        }
    }
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> names;
    // Lists clips whether or not they are rendered yet, without waiting.
    for (const auto& [name, batch] : clips_) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::int16_t> ClipLibrary::toSixteenBit(const std::vector<float>& samples) {
    std::vector<std::int16_t> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(), Synthesiser::sixteenBitOf);
    return converted;
}

const std::vector<std::int16_t>* ClipLibrary::samples(const std::string& name) {
    auto found = clips_.find(name);
    if (found == clips_.end()) {
        return nullptr;
    }
    Batch& batch = *found->second;
    // A future gives its result only once, so it is moved into the batch and flagged. Asking for
    // one short clip waits for all of them. No lock guards this step, so calls must not overlap.
    if (!batch.collected) {
        batch.done = batch.future.get();
        batch.collected = true;
    }
    auto samples = batch.done.find(name);
    // The pointer refers to samples the batch keeps, so it stays good as long as the library does.
    return samples == batch.done.end() ? nullptr : &samples->second;
}

} // namespace engine::sound
