#pragma once
// The drawing of one open game: it listens to the game's events and keeps
// the display's surface showing the table - every card a sprite, the piles'
// empty-place markers, key labels, selected and shaded cards, the drag
// image, animated moves and the victory celebration.
//
// For the window's input (the next layer up): CardRect and PileRect give
// what a hit test needs; BeginDrag / DragTo / EndDrag move the drag image;
// FinishAnimation is what every key press, button press or command does
// first. The window shows clDisplay::Surface and repaints TakeDamage.

#include "engine/vlmGameEvents.h"
#include "engine/vlmSolitaireGame.h"
#include "lib/clFailure.h"
#include "presentation/clDisplay.h"
#include "presentation/vlmAnimation.h"
#include "presentation/vlmKeyLabels.h"
#include "presentation/vlmPileSpread.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <span>
#include <unordered_map>
#include <unordered_set>

// The player's options that change how the table is drawn.
struct vlmGraphicsOptions {
    bool animation = true;
    bool dealAnimation = false;
    bool undoAnimation = false;
    bool keyboard = false;
    bool shading = true;
    std::uint32_t shadeColour = 0x808080; // 0xBBGGRR

    static vlmGraphicsOptions From(const vlmPlayerOptions& player);
};

class vlmGraphics final : public vlmGameEvents {
public:
    static constexpr std::uint8_t kShadeAlpha = 128;
    // Moves the program carries out, and the cards of the initial deal.
    static constexpr int kMoveDelay = 10;
    static constexpr int kMoveSteps = 8;
    // One in this many victory stamps shows the back design.
    static constexpr int kVictoryBackOdds = 12;
    static constexpr int kVictoryFaces = 54;

    // Listens to `game` and lays its piles out until destroyed. Without a
    // timer nothing is animated.
    vlmGraphics(clDisplay& display, vlmSolitaireGame& game, vlmAnimationTimer* timer = nullptr);
    ~vlmGraphics() override;
    vlmGraphics(const vlmGraphics&) = delete;
    vlmGraphics& operator=(const vlmGraphics&) = delete;

    void SetOptions(const vlmGraphicsOptions& options) { options_ = options; }
    const vlmGraphicsOptions& Options() const { return options_; }
    // The key-label strip of "quillon.iface" ("vlmGraphics::LoadKeyBitmap").
    bool LoadKeyBitmap(const std::string& ifacePath, clFailure* failure = nullptr);
    vlmKeyLabels& KeyLabels() { return keys_; }

    // ------------------------------------------------------------ drawing

    // Background over the whole surface, then every pile in the game's order.
    void RedrawTable();
    // The pile laid out again, its marker stamped and its cards shown.
    void DrawPile(const vlmPile& pile);
    void ShowCard(const vlmCard& card);
    void HideCard(const vlmCard& card);
    // After turning or selecting a card: drawn again where it lies.
    void RefreshCard(const vlmCard& card);
    void HideGroup(std::span<vlmCard* const> cards); // top card first
    void ShowGroup(std::span<vlmCard* const> cards); // bottom card first
    // Tints the pile's top card, or its marker when empty, until it changes.
    void Shade(const vlmPile& pile, std::uint32_t colour, std::uint8_t alpha);
    // One stamp of the victory celebration at a random point of the table area.
    void StampVictoryCard();
    void SeedVictory(std::uint32_t seed) { victoryRandom_.seed(seed); }
    // No pixel work during replays and re-deals; Resume draws the table.
    void Suspend();
    void Resume();

    // ------------------------------------------------------------ geometry

    clRect CardRect(const vlmCard& card) const { return display_.Layout().CardRect(card); }
    clRect PileRect(const vlmPile& pile) const { return display_.Layout().PileRect(pile); }
    // The card's sprite, null before it was first shown.
    const vlmSprite* SpriteOf(const vlmCard& card) const;

    // ------------------------------------------------------------ drag and animation

    // Lifts the cards off the table into the drag image, its top centre at
    // the pointer (surface coordinates).
    void BeginDrag(std::span<vlmCard* const> cards, int x, int y);
    void DragTo(int x, int y);
    // Removes the drag image; the cards are drawn again by the move's
    // events, or by ShowGroup when the move is refused.
    void EndDrag();
    bool Dragging() const { return drag_.Shown(); }
    const vlmSprite& DragSprite() const { return drag_; }
    // Where the drag image's corner goes for a pointer position.
    vlmPixelPoint DragCorner(int x, int y) const;

    // Flies the cards (already in their new pile) from `start` to where
    // their bottom card now lies, then shows them there. A flight asked for
    // while another is in the air waits for it: a run of automatic moves is
    // seen move by move. Cards waiting for or in a flight are not drawn by
    // anything else until they land.
    void Animate(std::span<vlmCard* const> cards, vlmPixelPoint start, int delay, int steps);
    // Ends the flight in the air and every waiting one at once: the cards
    // appear at their destinations.
    void FinishAnimation();
    bool Animating() const { return (animation_ && animation_->Running()) || !waiting_.empty(); }
    // The flights not yet started.
    int WaitingFlights() const { return static_cast<int>(waiting_.size()); }

    // While one lives, the moves the game reports as rebuilt (the reason it
    // gives a player's move) fly like the program's: the card a double or
    // right click or a key sends where it goes best. A dragged card is
    // never flown: it lands where it was dropped.
    class PlayerMoves {
    public:
        explicit PlayerMoves(vlmGraphics& graphics) : graphics_(graphics) {
            ++graphics_.playerMoves_;
        }
        ~PlayerMoves() { --graphics_.playerMoves_; }
        PlayerMoves(const PlayerMoves&) = delete;
        PlayerMoves& operator=(const PlayerMoves&) = delete;

    private:
        vlmGraphics& graphics_;
    };

    // The cards of a group drawn from the bottom one down, each a fifth of a
    // card height below the one before; face-down ones as backs.
    clImage ComposeGroup(std::span<vlmCard* const> cards);

    // ------------------------------------------------------------ the game's events

    void CardsMoved(const vlmPile* from, const vlmPile& to, int count,
                    vlmMoveReason reason) override;
    void PileChanged(const vlmPile& pile) override;
    void TableChanged() override;
    void Highlight(const vlmCard& card, bool on) override;
    void PileCompleted(const vlmPile& pile) override;

private:
    struct Tint {
        std::uint32_t colour;
        std::uint8_t alpha;
    };
    struct Flight {
        std::vector<vlmCard*> cards; // bottom first
        clImage picture;
        vlmPixelPoint start;
        vlmPixelPoint end;
        int delay = 0;
        int steps = 0;
    };
    struct Airborne {
        int flights = 0;   // the flights that still carry the card
        vlmPixelPoint end; // where the last of them puts its group
    };

    // Starts the next waiting flight unless one is in the air.
    void Launch();
    // A flight's cards are down: their piles are drawn with them.
    void Land(const std::vector<vlmCard*>& cards);
    bool IsAirborne(const vlmCard& card) const { return airborne_.count(&card) > 0; }

    vlmSprite* SpriteFor(const vlmCard& card);
    // Takes away the pictures of cards no pile holds any more (taken out of
    // play by a match or a removal): no pile's drawing would.
    void HideCardsOutOfPlay();
    // Shows a card of `pile` (null: found by search), on top of the list.
    void Show(const vlmCard& card, const vlmPile* pile, bool top);
    void StampMarker(const vlmPile& pile);
    bool Labelled(const vlmPile& pile) const;
    bool WantsAnimation(vlmMoveReason reason) const;
    void ForgetShade(const vlmPile* pile);

    clDisplay& display_;
    vlmSolitaireGame& game_;
    vlmGraphicsOptions options_;
    vlmKeyLabels keys_;
    vlmSpreadArranger arranger_;
    std::unique_ptr<vlmAnimation> animation_;
    std::deque<Flight> waiting_;
    std::unordered_map<const vlmCard*, Airborne> airborne_;
    bool finishing_ = false;
    int playerMoves_ = 0;
    vlmSprite drag_;
    std::unordered_set<const vlmCard*> selected_;
    std::unordered_map<const vlmPile*, Tint> shaded_;
    std::minstd_rand victoryRandom_;
};
