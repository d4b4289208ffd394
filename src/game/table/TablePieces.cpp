#include "game/table/TablePieces.h"

#include "engine/render/Atlas.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <string>

namespace {

using engine::Vec4;

// A sprite's rectangle of the atlas, shrunk by `inset` of its size on every side (the pictures
// have a see-through margin that must not show on an opaque face).
Vec4 Rect(const engine::Atlas* atlas, const char* sprite, float inset = 0.0f) {
    const engine::Sprite* s = atlas ? atlas->Find(sprite) : nullptr;
    if (s == nullptr) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float du = (s->uv.z - s->uv.x) * inset, dv = (s->uv.w - s->uv.y) * inset;
    return {s->uv.x + du, s->uv.y + dv, s->uv.z - du, s->uv.w - dv};
}

// A sliver from the inside of a picture near its left edge, half-way down: a card's edge colour.
Vec4 EdgeOf(const Vec4& picture) {
    const float u = picture.x + (picture.z - picture.x) * 0.1f, v = (picture.y + picture.w) * 0.5f;
    const float du = (picture.z - picture.x) * 0.01f, dv = (picture.w - picture.y) * 0.01f;
    return {u, v - dv, u + du, v + dv};
}

void Add(const std::string& name, const engine::MeshData& data) {
    engine::Mesh::Register(name, engine::Mesh::Create(data, name));
}

}  // namespace

void RegisterTablePieces(const engine::Atlas* table) {
    using engine::Color;
    using engine::Material;
    auto texture = table ? table->texture() : nullptr;
    auto matte = Material::Create(Color::White(), texture);
    matte->specular = 0.2f;
    Material::Register("TablePieces", matte);
    auto shiny = Material::Create(Color::White(), texture);
    shiny->specular = 0.9f;
    shiny->shininess = 48.0f;
    shiny->metallic = 0.3f;
    Material::Register("TablePiecesShiny", shiny);
    auto glass = Material::Create(Color(0.75f, 1.0f, 0.85f, 0.28f));
    glass->transparent = true;
    glass->specular = 1.6f;
    glass->shininess = 90.0f;
    glass->rim = 0.85f;
    Material::Register("BubbleGlass", glass);

    // The stack of banknotes: 0.62 long, 0.16 high, 0.3 deep (its collider's size).
    const Vec4 top = Rect(table, "cash_stack_top"), side = Rect(table, "cash_stack_side"),
               end = Rect(table, "cash_stack_end");
    Add("StackTile", engine::Mesh::BoxData({.size = {0.62f, 0.16f, 0.3f}, .top = top, .bottom = top, .front = side,
                                            .back = side, .left = end, .right = end}));

    // The big-cash tokens lie flat like coins: the picture's disc on both faces, a gold rim.
    for (int row = 1; row <= 3; ++row) {
        const std::string sprite = "BigCashIcon" + std::to_string(row);
        engine::CylinderDef token;
        token.radius = 0.2f;
        token.height = 0.08f;
        token.segments = 28;
        token.faceUV = Rect(table, sprite.c_str(), 0.06f);
        token.edgeUV = Rect(table, "coin_edge_gold");
        Add("BigCashToken" + std::to_string(row), engine::Mesh::CylinderData(token));
    }

    // Cards: 0.5 x 0.05 x 0.33 (their colliders), their face on both sides.
    struct Card {
        const char* kind;
        const char* face;
        float inset;
    };
    for (const Card& card : {Card{"VipCard", "VipCard", 0.07f}, Card{"ScratchCard", "card_scratch", 0.0f},
                             Card{"AmazeCard", "card_gift", 0.0f}, Card{"LuckCash", "card_lucky", 0.0f}}) {
        const Vec4 face = Rect(table, card.face, card.inset), edge = EdgeOf(face);
        Add(std::string("Card") + card.kind, engine::Mesh::BoxData({.size = {0.5f, 0.05f, 0.33f}, .top = face,
                                                                   .bottom = face, .front = edge, .back = edge,
                                                                   .left = edge, .right = edge}));
    }

    // The three-box: a chest, its lock toward the player.
    const Vec4 chest = Rect(table, "chest_side"), lock = Rect(table, "chest_front");
    Add("Chest", engine::Mesh::BoxData({.size = {1.0f, 1.0f, 1.0f}, .top = chest, .bottom = chest, .front = lock,
                                        .back = chest, .left = chest, .right = chest}));

    // The bubble: the size of its sphere collider.
    Add("Bubble", engine::Mesh::SphereData(0.55f, 14, 28));
}
