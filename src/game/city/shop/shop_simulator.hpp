#pragma once
/// The player's own shop. Declared here with its stock, which the placed-object store rebuilds at
/// load; the selling, the customers and its save participation are the shop's own work.
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

class ProductHolder;

/// One piece of stock: the placed goods object and the key it was added under.
struct ShopProducts {
    engine::Ref<ProductHolder> Holder;
    std::string Prefab_ID;
};

class ShopSimulator : public engine::Component {
public:
    /// The stock.
    std::vector<ShopProducts> products;
    /// The shop is owned.
    bool ownShop = false;

    /// Appends the holder to the stock under its goods' key.
    void AddProducts(ProductHolder& _holder);
    /// Removes the first stock entry with that key (exact); true when one was removed.
    bool Remove(const std::string& key);
};
