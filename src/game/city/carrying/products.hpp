#pragma once
/// Goods: one shared description per kind of goods, referenced by every object that stands for
/// them.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/texture.hpp"

namespace engine {
class Template;
}

enum class ProductTypes : std::int32_t {
    /// A box of goods that can be unpacked.
    Paperbox = 0,
    /// A single item of goods.
    Product = 1,
};

struct Products {
    /// The goods' key: the template key of the placed-object store and of placement mode, the
    /// shop's stock id, the name on the wholesale panel.
    std::string ProductKey;
    ProductTypes ProductType = ProductTypes::Product;
    /// For a box: the number of items inside.
    int Quantity = 0;
    /// The object in the world, the carried copy and what a drop leaves.
    const engine::Template* ProductPrefab = nullptr;
    /// For a box: one item that unpacking produces.
    const engine::Template* InBoxProduct = nullptr;
    /// Base price in whole money units.
    int Price = 0;
    engine::TexturePtr Icon;
};
using ProductsPtr = std::shared_ptr<Products>;
