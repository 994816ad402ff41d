#pragma once

#include <string>

#include "platform/recognition/GrayImage.h"
#include "platform/recognition/readers/PassThreads.h"
#include "platform/recognition/readers/TesseractEngines.h"

namespace cartavo::platform::readers {

/// Reads a label photo as a person would: straightened when its text lines lean (from 2.5 up to
/// about 15 degrees), with the automatic page segmentation over the photo and sparse-text passes
/// over a smaller copy at once: with its background evened out (light falling off across the
/// label; the copy as it is as well where that reads hardly a word), with its contrast stretched
/// part by part and sharpened (a photo out of focus), and as what stands out lighter than its
/// surroundings (light print over art, glare or a grid; only its lines of words count), their
/// lines merged by position and by the words each read (ReadLines), and a
/// coarse copy for the biggest print, which only fills places the others left unread. Where the
/// passes read hardly a word, one more over the photo thresholded part by part (Sauvola: glare
/// beside shade, dark print over busy art), and where they find few words, the three quarter
/// turns, the turn that reads best winning. Passes run at once on `threads`, each on an engine
/// of `engines`. Around a few lines of words that lie in small parts of the photo (a label far
/// off), the full-size photo is read again enlarged, for the small print beside a title. Lines
/// that look like a product code are read once more alone, with only the characters such codes
/// use.
///
/// Inside the readers' module only. Thread contract: any thread but one of `threads`; blocks
/// until every pass has ended. Errors: none; a pass whose engine cannot start reads nothing.
[[nodiscard]] std::string readLabel(TesseractEngines& engines, PassThreads& threads,
                                    const GrayImage& image);

}  // namespace cartavo::platform::readers
