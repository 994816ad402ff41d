#pragma once

#include <cstddef>
#include <string_view>

#include "domain/model/RecognitionResult.h"

namespace cartavo::data {

/// Model answers longer than this (in bytes) are not read: a real one is a few hundred bytes,
/// and a runaway or hostile answer must not cost memory in proportion.
inline constexpr std::size_t MAX_MODEL_ANSWER_BYTES = 64 * 1024;

/// Turns a model's answer text (a RecognitionJson document, code fences already removed) into a
/// recognition result:
/// - text that does not decode (not JSON, not an object, a member of a type even lenient reading
///   refuses, nesting past the reader's limit, longer than MAX_MODEL_ANSWER_BYTES) gives Failed
///   with the active language's unreadableModelAnswer;
/// - "notFound" true, or no candidate with a title, gives NotFound;
/// - otherwise Identified: the candidates (or the single-candidate form at top level when
///   "candidates" is empty) trimmed, blank titles dropped, platform "Unknown" when blank,
///   confidences clamped to 0..1, duplicates of title and platform (ignoring case) dropped with
///   the first kept, sorted by confidence (stable), the best as the game and up to two others as
///   alternatives; the condition from its word, the trimmed label code, no barcode, needsProof
///   false.
///
/// Never throws for bad input (only std::bad_alloc); keeps no state; safe from any thread. Logs
/// under "RecognitionMapper", with quoted answer text cut to a bounded length.
[[nodiscard]] domain::RecognitionResult parseRecognizedGameJson(std::string_view text);

}  // namespace cartavo::data
