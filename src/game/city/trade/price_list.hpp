#pragma once
/// The fixed prices of the city, in whole money units.
#include "engine/scene/component.hpp"

class PriceList : public engine::Component {
public:
    int SodaCan_Price = 0;
    int Kethcup_Price = 0;
    int Laptop_Price = 0;
    int LaptopMarket_Price = 0;
    int Vehicle01_Price = 0;
    int Shop_Price = 0;
    int Burger_Price = 0;
    int Chips_Price = 0;
    int Pizza_Price = 0;
};
