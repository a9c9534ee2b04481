/*
 * Defines ArtLoad's special members where ArtLoaderState is complete, as its unique_ptr needs.
 */
#include "art_loading.h"

#include "art_loader_state.h"

ArtLoad::ArtLoad() = default;
ArtLoad::ArtLoad(ArtLoad&&) noexcept = default;
ArtLoad& ArtLoad::operator=(ArtLoad&&) noexcept = default;
ArtLoad::~ArtLoad() = default;
