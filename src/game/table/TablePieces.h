#pragma once
// The 3D shapes of the table's prize items, each face cut from the table atlas: the stack of
// banknotes (a note on top, the sheets' edges and the paper band round its sides), the three
// big-cash tokens (their picture on both faces, a gold milled rim), the cards (their picture
// on both faces, edges of their own colour) and the cash bubble (a clear sphere with a stack
// inside). They share one material per look, so each kind still draws in one instanced call.
//
// Meshes: "StackTile", "BigCashToken1".."3", "Card<Kind>" (VipCard, ScratchCard, AmazeCard,
// LuckCash), "Chest" (the three-box), "Bubble". Materials: "TablePieces" (matte), "TablePiecesShiny" (the tokens),
// "BubbleGlass" (see-through).
namespace engine {
class Atlas;
}

// Registers the meshes and materials from the table atlas; with no atlas, plain shapes.
void RegisterTablePieces(const engine::Atlas* table);
