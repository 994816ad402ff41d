#pragma once

namespace cartavo::i18n {

/// The single object of a text type, created on first use (a second thread waits until the first
/// has finished creating it) and never destroyed, so that a worker thread still building a
/// message while the process exits never reads a destroyed object.
template <class T>
[[nodiscard]] const T& processWide() {
    static const T* const instance = new T();
    return *instance;
}

}  // namespace cartavo::i18n
