#pragma once

#include <string>

#include "platform/recognition/GrayImage.h"
#include "platform/recognition/readers/TesseractEngines.h"

namespace cartavo::platform::readers {

/// Reads a label photo as a person would: straightened when its text lines lean (up to about
/// 15 degrees), with the automatic page segmentation and a sparse-text pass (over the photo with
/// its background evened out, for light falling off across the label, and over the photo as it
/// is as well where that reads hardly a word) at once, their lines merged by position and by the
/// words each read (ReadLines), with the inverted photo (light text on dark, thin light lines
/// such as a grid taken away first) and a coarse copy for the biggest print, which only fills
/// places the others left unread; where the passes read hardly a word, one more over the photo
/// thresholded part by part (Sauvola: glare beside shade, dark print over busy art), and where
/// they find few words, the three quarter turns, the turn that reads best winning. Passes run at
/// once, each on an engine of `engines`. Lines that look like a product code are read once more
/// alone, with only the characters such codes use.
///
/// Inside the readers' module only. Thread contract: any thread; blocks until every pass has
/// ended. Errors: none; a pass whose engine cannot start reads nothing.
[[nodiscard]] std::string readLabel(TesseractEngines& engines, const GrayImage& image);

}  // namespace cartavo::platform::readers
