#pragma once

// The ease formulas g(f) shared by the action and the tween libraries, in single precision
// (powers and sines are computed in double and rounded to float once). Every formula maps
// 0 to 0; the back and elastic ones leave [0, 1] in between. Parameters are the
// constructor's: a rate (RateOut raises to 1 / rate), an overshoot, a period (a period of
// 0 is each library's own rule and not handled here).
namespace Alpha::Ease {

inline constexpr float TwoPi = 6.2831855f;
inline constexpr float HalfPi = 1.5707964f;
inline constexpr float Pi = 3.1415927f;

inline constexpr float DefaultRate = 2.0f;
inline constexpr float DefaultOvershoot = 1.70158f;
inline constexpr float DefaultInOutOvershoot = 2.5949094f;
// ElasticIn swings with the opposite phase to the other two: its default is negative.
inline constexpr float DefaultElasticInPeriod = -0.7853982f;
inline constexpr float DefaultElasticPeriod = 0.7853982f;

float SinIn(float f);
float SinOut(float f);
float SinInOut(float f);
float RateIn(float f, float rate);
float RateOut(float f, float rate);
float RateInOut(float f, float rate);
float ExponentialIn(float f);
float ExponentialOut(float f);
float ExponentialInOut(float f);
float BackIn(float f, float overshoot);
float BackOut(float f, float overshoot);
float BackInOut(float f, float overshoot);
float ElasticIn(float f, float period);
float ElasticOut(float f, float period);
float ElasticInOut(float f, float period);
float BounceIn(float f);
float BounceOut(float f);
float BounceInOut(float f);

// The four-arc bounce curve behind the bounce eases.
float BounceTime(float t);

}  // namespace Alpha::Ease
