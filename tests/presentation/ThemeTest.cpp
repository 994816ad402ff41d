#include <gtest/gtest.h>

#include <QDBusVariant>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QPalette>
#include <QSignalSpy>

#include "presentation/theme/ColorScheme.h"
#include "presentation/theme/SystemAppearance.h"
#include "presentation/theme/Theme.h"

namespace cartavo::presentation {
namespace {

using domain::ThemeMode;

QColor role(const ColorScheme& scheme, const char* name) {
    const QMetaObject& meta = ColorScheme::staticMetaObject;
    return meta.property(meta.indexOfProperty(name)).readOnGadget(&scheme).value<QColor>();
}

TEST(ThemeTest, SchemesKeepTheRulesBetweenTheirRoles) {
    const ColorScheme& light = lightColorScheme();
    const ColorScheme& dark = darkColorScheme();
    const QMetaObject& meta = ColorScheme::staticMetaObject;
    ASSERT_EQ(meta.propertyCount(), 48);
    for (const ColorScheme* scheme : {&light, &dark}) {
        EXPECT_EQ(scheme->surfaceTint, scheme->primary);
        EXPECT_EQ(scheme->background, scheme->surface);
        EXPECT_EQ(scheme->onBackground, scheme->onSurface);
        for (int i = 0; i < meta.propertyCount(); ++i) {
            EXPECT_EQ(meta.property(i).readOnGadget(scheme).value<QColor>().alpha(), 255)
                << meta.property(i).name();
        }
    }
    EXPECT_EQ(light.inversePrimary, dark.primary);
    EXPECT_EQ(dark.inversePrimary, light.primary);
    // The design system's baseline: the same in both schemes.
    for (const char* name :
         {"scrim", "primaryFixed", "primaryFixedDim", "onPrimaryFixed", "onPrimaryFixedVariant",
          "secondaryFixed", "secondaryFixedDim", "onSecondaryFixed", "onSecondaryFixedVariant",
          "tertiaryFixed", "tertiaryFixedDim", "onTertiaryFixed", "onTertiaryFixedVariant"}) {
        EXPECT_EQ(role(light, name), role(dark, name)) << name;
    }
    EXPECT_EQ(light.primary, QColor::fromRgba(0xFF006970u));
    EXPECT_EQ(dark.background, QColor::fromRgba(0xFF0F112Au));
}

TEST(ThemeTest, DarkChoosesTheSchemeAndSignalsOnlyOnChange) {
    Theme theme;
    QSignalSpy changed(&theme, &Theme::darkChanged);
    EXPECT_EQ(theme.colors(), lightColorScheme());
    theme.setDark(true);
    theme.setDark(true);
    EXPECT_EQ(theme.colors(), darkColorScheme());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(theme.type().bodyLarge.font.pixelSize(), 16);
    EXPECT_EQ(theme.shapes().extraLarge, 28);
}

TEST(SystemAppearanceTest, ReadsThePortalsColourScheme) {
    const struct Case {
        const char* name;
        QVariant value;
        std::optional<bool> dark;
    } cases[] = {
        {"prefers-dark", QVariant::fromValue(1u), true},
        {"no-preference", QVariant::fromValue(0u), false},
        {"prefers-light", QVariant::fromValue(2u), false},
        {"inside-one-variant", QVariant::fromValue(QDBusVariant(1u)), true},
        // Older portals answer Read with the value inside two variants.
        {"inside-two-variants",
         QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))), true},
        {"unknown-number", QVariant::fromValue(7u), std::nullopt},
        {"not-a-number", QVariant(QStringLiteral("dark")), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemAppearance::darkFromPortalValue(c.value), c.dark) << c.name;
    }
}

TEST(SystemAppearanceTest, ModeAndDesktopGiveTheAppearanceAndThePalette) {
    const struct Case {
        const char* name;
        bool desktopDark;
        ThemeMode mode;
        bool dark;
    } cases[] = {
        {"system-follows-light-desktop", false, ThemeMode::SYSTEM, false},
        {"system-follows-dark-desktop", true, ThemeMode::SYSTEM, true},
        {"light-on-dark-desktop", true, ThemeMode::LIGHT, false},
        {"dark-on-light-desktop", false, ThemeMode::DARK, true},
    };
    for (const Case& c : cases) {
        SystemAppearance appearance(c.desktopDark);
        appearance.setThemeMode(c.mode);
        EXPECT_EQ(appearance.dark(), c.dark) << c.name;
        EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window),
                  (c.dark ? darkColorScheme() : lightColorScheme()).surface)
            << c.name;
    }
}

TEST(SystemAppearanceTest, DarkChangesOnlyWhenTheOutcomeChanges) {
    SystemAppearance appearance(true);
    QSignalSpy dark(&appearance, &SystemAppearance::darkChanged);
    QSignalSpy mode(&appearance, &SystemAppearance::themeModeChanged);
    appearance.setThemeMode(ThemeMode::DARK);  // dark before and after
    appearance.setThemeMode(ThemeMode::LIGHT);
    appearance.setThemeMode(ThemeMode::LIGHT);
    EXPECT_EQ(mode.count(), 2);
    EXPECT_EQ(dark.count(), 1);
    EXPECT_FALSE(appearance.dark());
}

}  // namespace
}  // namespace cartavo::presentation
