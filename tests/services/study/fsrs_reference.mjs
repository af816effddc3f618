// Replays random review histories through ts-fsrs with its default
// parameters and prints every step, for the scheduler test to replay and
// compare. Usage: node fsrs_reference.mjs SEED HISTORIES
//
// Output, one line each:
//   H START_MS [WEIGHTS]            a new card, created at START_MS; the
//                                   history uses the default weights, or
//                                   WEIGHTS (21, comma-separated) when given
//   R NOW_MS GRADE RECALL A H G E   a review at NOW_MS with GRADE (1-4); RECALL
//                                   is the card's retrievability just before,
//                                   A H G E the card after each grade, each as
//                                   DUE_MS STABILITY DIFFICULTY SCHEDULED_DAYS
//                                   LEARNING_STEPS STATE REPS LAPSES
// The history goes on with the card after GRADE.
import { createEmptyCard, fsrs } from 'ts-fsrs';

const [seed, histories] = process.argv.slice(2).map(Number);
if (!Number.isInteger(seed) || !Number.isInteger(histories)) {
  console.error('usage: node fsrs_reference.mjs SEED HISTORIES');
  process.exit(2);
}

// mulberry32: a small seeded generator, so every run replays the same histories.
let state = seed >>> 0;
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const between = (min, max) => min + Math.floor(random() * (max - min + 1));

const SECOND = 1000;
const MINUTE = 60 * SECOND;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;
const YEAR = 365 * DAY;

function nextGrade() {
  const x = random();
  return x < 0.15 ? 1 : x < 0.3 ? 2 : x < 0.85 ? 3 : 4;
}

// The time of the next review after `now`, for a card due at `due`: within
// hours of the last review, on the due time, early, late, or years later.
function nextTime(now, due) {
  const x = random();
  const wait = Math.max(due - now, 0);
  if (x < 0.2) return now + between(SECOND, 6 * HOUR);
  if (x < 0.45) return Math.max(due, now);
  if (x < 0.65) return now + Math.floor(random() * wait);
  if (x < 0.9) return now + wait + between(MINUTE, 2 * wait + 3 * DAY);
  return now + between(DAY, 5 * YEAR);
}

// What each weight may be (ts-fsrs's own bounds with short-term scheduling).
const WEIGHT_RANGES = [
  [0.001, 100], [0.001, 100], [0.001, 100], [0.001, 100], [1, 10], [0.001, 4], [0.001, 4], [0.001, 0.75],
  [0, 4.5], [0, 0.8], [0.001, 3.5], [0.001, 5], [0.001, 0.25], [0.001, 0.9], [0, 4], [0, 1], [1, 6], [0, 2],
  [0, 2], [0.01, 0.8], [0.1, 0.8],
];
// Weights a learner's own optimizing could give: each within its bounds, at
// most 4 decimals, as the optimizer writes them.
function randomWeights() {
  return WEIGHT_RANGES.map(([min, max]) => Math.round((min + random() * (max - min)) * 1e4) / 1e4)
    .map((w, i) => Math.min(Math.max(w, WEIGHT_RANGES[i][0]), WEIGHT_RANGES[i][1]));
}

const defaultScheduler = fsrs();
const lines = [];
const cardText = (card) =>
  [card.due.getTime(), card.stability, card.difficulty, card.scheduled_days, card.learning_steps, card.state,
    card.reps, card.lapses].join(' ');

for (let h = 0; h < histories; ++h) {
  let now = Date.UTC(2000, 0, 1) + between(0, 30 * YEAR);
  let card = createEmptyCard(new Date(now));
  // One history in four has weights of its own.
  const weights = random() < 0.25 ? randomWeights() : null;
  const scheduler = weights ? fsrs({ w: weights }) : defaultScheduler;
  lines.push(weights ? `H ${now} ${weights.join(',')}` : `H ${now}`);
  const reviews = between(1, 30);
  for (let r = 0; r < reviews; ++r) {
    if (r > 0) now = nextTime(now, card.due.getTime());
    const grade = nextGrade();
    const recall = scheduler.get_retrievability(card, new Date(now), false);
    const outcomes = scheduler.repeat(card, new Date(now));
    lines.push(`R ${now} ${grade} ${recall} ${[1, 2, 3, 4].map((g) => cardText(outcomes[g].card)).join(' ')}`);
    card = outcomes[grade].card;
  }
}
process.stdout.write(lines.join('\n') + '\n');
