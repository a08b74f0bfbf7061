#pragma once
// All card records of a game, built once when the game is opened and reused
// for every deal. Piles keep pointers into `cards`, so the records never move
// until the deck is created again or destroyed.

#include "engine/vlmCard.h"
#include "engine/vlmCardCache.h"

#include <cstdint>
#include <functional>
#include <vector>

class vlmDeck {
public:
    // Far beyond any real game (eight decks are 416 cards); a definition that
    // asks for more is refused rather than allocating without bound.
    static constexpr std::int32_t kMaxCards = 1 << 16;
    static constexpr std::int32_t kChineseCardsPerDeck = 39;

    vlmDeck() = default;
    vlmDeck(const vlmDeck&) = delete;
    vlmDeck& operator=(const vlmDeck&) = delete;

    // decks >= 1 and jokers >= 0, else false with nothing changed. On an
    // allocation failure the deck is left empty and the answer is false.
    bool CreateStandard(std::int32_t decks, std::int32_t jokers);
    bool CreateChinese(std::int32_t decks, std::int32_t jokers);

    // Faces and deck indexes back to creation order, then Reset.
    void Rebuild();
    // Serials, cache slots and order back to identity; shown cleared, cache emptied.
    void Reset();

    vlmCard* CardAt(std::int32_t i);
    const vlmCard* CardAt(std::int32_t i) const;
    vlmCard* OrderAt(std::int32_t i);
    vlmCardCacheEntry* CacheOf(const vlmCard* card);

    std::int32_t Count() const { return count_; }
    std::int32_t Decks() const { return decks_; }
    std::int32_t Jokers() const { return jokers_; }
    bool IsChinese() const { return chinese_; }
    bool IsEmpty() const { return count_ == 0; }

    // Called by Reset so the drawing layer can drop its list of card images.
    void SetResetListener(std::function<void()> listener) { resetListener_ = std::move(listener); }

private:
    bool Create(std::int32_t decks, std::int32_t jokers, bool chinese);
    void FillCreationOrder();
    void Release();

    std::int32_t count_ = 0;
    std::vector<vlmCard> cards_;
    std::vector<vlmCard*> order_;
    std::vector<vlmCardCacheEntry> cache_;
    std::int32_t decks_ = 0;
    std::int32_t jokers_ = 0;
    bool chinese_ = false;
    std::function<void()> resetListener_;
};
