/*
 * Keeps the table's pixels in three layers: a background image, the surface it is copied onto, and
 * the sprites above. When the layout's surface size differs from the device's, a new surface is
 * made, the sprites are forgotten and the background is marked stale, to be drawn by the next
 * BackgroundLayer call. Card loading works in a loop with the layout: the layout names the wanted
 * size, the size really loaded goes back into it, and the surface is then compared again. The
 * sprite list also holds the damage and the suspended state.
 */
#include "presentation/clDisplay.h"

#include <filesystem>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

// A picture name of the settings or a game file names a file inside the
// program's folder: no absolute path and no step up out of it.
bool IsInsideName(const std::string& name) {
    if (name.empty()) return false;
    const std::filesystem::path path(name);
    // On Windows a name like "C:x.bmp" is relative and yet names a drive, so the root name is
    // tested apart from is_absolute.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    // Where the backslash is no separator, "..\x" is a single part and passes the loop above, so
    // any backslash is refused.
    return name.find('\\') == std::string::npos;
}

} // namespace

bool clDisplay::Initialize(const clRect& tableArea, clFailure* failure) {
    layout_.StartSurface(tableArea);
    if (!MakeSurface(failure)) {
        // Only the step name is replaced; the message with the pixel size stays as MakeSurface
        // wrote it.
        if (failure) failure->operation = "clDisplay::Initialize";
        return false;
    }
    // The game that opens next names its background; drawing the default
    // one first would fill the whole layer for nothing.
    backgroundStale_ = true;
    return true;
}

bool clDisplay::MakeSurface(clFailure* failure) {
    std::string operation;
    if (!device_.CreateSurface(layout_.SurfaceWidth(), layout_.SurfaceHeight(), &operation))
        return clFailure::Report(
            failure, operation,
            "the drawing surface of " + std::to_string(layout_.SurfaceWidth()) + " x " +
                std::to_string(layout_.SurfaceHeight()) + " pixels cannot be made");
    // The old save-unders describe a surface that is gone.
    sprites_.Forget();
    return true;
}

bool clDisplay::Relayout(const clRect& tableArea, clFailure* failure) {
    layout_.SetTableArea(tableArea);
    const bool cards = LoadCards();
    // SyncSurface stands on the left so that it runs even when the cards were reloaded; after
    // `cards ||` it would be skipped.
    return SyncSurface(failure) || cards;
}

// False means that there is no new surface, either because the sizes agree or because making one
// failed; only `failure` tells these apart.
bool clDisplay::SyncSurface(clFailure* failure) {
    if (device_.Valid() && layout_.SurfaceWidth() == device_.Width() &&
        layout_.SurfaceHeight() == device_.Height())
        return false;
    if (!MakeSurface(failure)) {
        // Keep drawing on the surface we have.
        if (device_.Valid()) layout_.SetSurfaceSize(device_.Width(), device_.Height());
        return false;
    }
    backgroundStale_ = true;
    return true;
}

void clDisplay::SetCardSource(vlmCardSetList* list, vlmCardChoice* choice) {
    list_ = list;
    choice_ = choice;
}

bool clDisplay::LoadCards(bool force) {
    if (!list_ || !choice_) return false;
    const vlmCardSize wanted = layout_.WantedCardSize();
    // -1 stands for no fixed variant, whatever number the sizes still hold from another mode.
    const int fixed =
        layout_.Sizes().mode == vlmSizeMode::fixedVariant ? layout_.Sizes().fixedVariant : -1;
    if (!force && !cardsStale_ && cards_.faces.Loaded() && cards_.faces.Size() == wanted)
        return false;
    cardsStale_ = false;
    list_->Select(*choice_);
    cards_.LoadCards(*list_, *choice_, wanted, fixed);
    // The loaded size can differ from the wanted one, and the layout must place cards by their
    // real size. With no faces loaded the wanted size is used.
    const vlmCardSize loaded = cards_.faces.Loaded() ? cards_.faces.Size() : wanted;
    layout_.SetCardSize(loaded);
    if (device_.Valid()) SyncSurface(nullptr);
    return true;
}

void clDisplay::SetBackground(vlmBackgroundChoice* choice, const std::string& pictureFolder) {
    backgroundChoice_ = choice;
    pictureFolder_ = pictureFolder;
    if (device_.Valid()) DrawBackground();
}

const clImage& clDisplay::BackgroundLayer() {
    if (backgroundStale_) DrawBackground();
    return background_;
}

// The picture is kept between draws and recognised by its name, which is recorded only after a
// load succeeded.
bool clDisplay::LoadPicture() {
    const vlmBackgroundChoice& bg = backgroundChoice_ ? *backgroundChoice_ : defaultBackground_;
    if (picture_.Valid() && pictureName_ == bg.image) return true;
    picture_.Destroy();
    pictureName_.clear();
    if (!IsInsideName(bg.image)) return false;
    const std::string path = (std::filesystem::path(pictureFolder_) / bg.image).string();
    if (!picture_.LoadFile(path)) return false;
    pictureName_ = bg.image;
    return true;
}

void clDisplay::DrawBackground() {
    // Cleared before drawing, so a layer that cannot be created is not tried again on each
    // BackgroundLayer call.
    backgroundStale_ = false;
    const int w = layout_.SurfaceWidth(), h = layout_.SurfaceHeight();
    if (background_.Width() != w || background_.Height() != h) {
        if (!background_.Create(w, h)) return;
    }
    // A reference, not a copy: the fallback to solid green below changes the caller's own setting,
    // so later draws do not try the picture again.
    vlmBackgroundChoice& bg = backgroundChoice_ ? *backgroundChoice_ : defaultBackground_;
    const bool picture =
        bg.mode == vlmBackgroundMode::stretch || bg.mode == vlmBackgroundMode::tile;
    if (picture && !LoadPicture()) {
        bg.mode = vlmBackgroundMode::solid;
        bg.color = kFallbackGreen;
    }
    switch (bg.mode) {
    case vlmBackgroundMode::stretch:
        if (!background_.Stretch(picture_, w, h)) background_.Create(w, h);
        background_.SetAlpha(255);
        break;
    case vlmBackgroundMode::tile:
        background_.Tile(picture_, w, h);
        background_.SetAlpha(255);
        break;
    case vlmBackgroundMode::fade:
        background_.Fade(bg.color, h);
        break;
    default:
        // The colour gets full alpha: 0x00FF00 becomes 0xFF00FF00.
        background_.Fill(kOpaque | (bg.color & 0xFFFFFF));
        break;
    }
}

void clDisplay::ClearTable() {
    // Done even while suspended, so that Resume does not bring back sprites of the old table.
    sprites_.Forget();
    if (Suspended()) return;
    Surface().Copy(BackgroundLayer(), 0, 0);
    sprites_.AddDamage(Surface().Bounds());
}

// A stamp asked for while suspended is dropped, not queued: Resume redraws only the background and
// the sprites.
void clDisplay::Stamp(const clImage& picture, int x, int y) {
    if (Suspended()) return;
    Surface().Blend(picture, x, y);
    sprites_.AddDamage({x, y, picture.Width(), picture.Height()});
}

void clDisplay::RestoreBackground(const clRect& rect) {
    sprites_.RepaintUnder(rect, [&] {
        // Layer and surface share one coordinate system, so the clipped rectangle serves as both
        // source and target.
        const clRect r = rect.Intersect(Surface().Bounds());
        Surface().Copy(BackgroundLayer(), r.x, r.y, r);
    });
}

void clDisplay::Suspend() {
    sprites_.SetSuspended(true);
}

void clDisplay::Resume() {
    if (!Suspended()) return;
    // Must come before the drawing, because a suspended sprite list touches no pixels.
    sprites_.SetSuspended(false);
    Surface().Copy(BackgroundLayer(), 0, 0);
    sprites_.DrawAll();
}

void clDisplay::Paint(const clRect& windowRegion, clImage& window) const {
    const clRect from = layout_.WindowToSurface(windowRegion);
    window.Copy(Surface(), windowRegion.x, windowRegion.y, from);
}
