import QtQuick
import Cartavo

// One toggle button of a ConnectedChoices row, shaped by its place: the leading button has
// round outer (start) corners and small inner ones, the trailing button the mirror image, the
// ones between small corners all round; pressing tightens the inner corners, and the checked
// button is round all over. Checked: primary on on-primary; unchecked: surface-container-highest
// on on-surface-variant.
ButtonBase {
    id: button

    // "leading", "middle" or "trailing"; a row of one is leading.
    property string position: "leading"
    property bool selected: false

    readonly property real outerRadius: height / 2
    readonly property real innerRadius: Theme.shapes.small
    readonly property real pressedInnerRadius: Theme.shapes.extraSmall
    readonly property real inner: selected ? outerRadius : pressed ? pressedInnerRadius : innerRadius
    readonly property real start: position === "leading" || selected ? outerRadius : inner
    readonly property real end: position === "trailing" || selected ? outerRadius : inner

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: 40
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.StrongFocus
    checkable: false
    checked: selected

    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected

    contentItem: ThemeText {
        text: button.text
        textStyle: Theme.type.labelLarge
        wrapMode: Text.NoWrap
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: !button.enabled ? Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g,
                                          Theme.colors.onSurface.b, 0.38)
                               : button.selected ? Theme.colors.onPrimary
                                                 : Theme.colors.onSurfaceVariant
    }

    background: Item {
        CornerShape {
            id: shape
            anchors.fill: parent
            color: !button.enabled ? Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g,
                                              Theme.colors.onSurface.b, 0.10)
                                   : button.selected ? Theme.colors.primary
                                                     : Theme.colors.surfaceContainerHighest
            topLeftRadius: button.start
            bottomLeftRadius: button.start
            topRightRadius: button.end
            bottomRightRadius: button.end

            Behavior on topLeftRadius { NumberAnimation { duration: Motion.fastEffects } }
            Behavior on bottomLeftRadius { NumberAnimation { duration: Motion.fastEffects } }
            Behavior on topRightRadius { NumberAnimation { duration: Motion.fastEffects } }
            Behavior on bottomRightRadius { NumberAnimation { duration: Motion.fastEffects } }
        }
        CornerShape {
            anchors.fill: parent
            color: button.selected ? Theme.colors.onPrimary : Theme.colors.onSurfaceVariant
            opacity: button.pressed || button.visualFocus ? 0.10 : button.hovered ? 0.08 : 0
            topLeftRadius: shape.topLeftRadius
            bottomLeftRadius: shape.bottomLeftRadius
            topRightRadius: shape.topRightRadius
            bottomRightRadius: shape.bottomRightRadius
        }
        // Inside the button, since a scrolling row clips what lies outside it.
        CornerShape {
            anchors.fill: parent
            visible: button.visualFocus
            color: "transparent"
            borderWidth: 2
            borderColor: button.selected ? Theme.colors.onPrimary : Theme.colors.secondary
            topLeftRadius: shape.topLeftRadius
            bottomLeftRadius: shape.bottomLeftRadius
            topRightRadius: shape.topRightRadius
            bottomRightRadius: shape.bottomRightRadius
        }
    }
}
